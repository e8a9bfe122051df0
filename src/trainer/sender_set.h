#pragma once

#include <array>
#include <memory>

#include "audio/cw_sender.h"
#include "audio/wave_out.h"
#include "trainer/ear_routing.h"

namespace kestrix {

// The fourteen Morse voices of the trainer, all on one sound device: the operator's own
// transmitter, the eight calling stations, the interference voices, the second radio and the
// drill voice. They live as long as their owner (the window, or a headless run) and are
// closed, without events, when the set goes.
class SenderSet {
public:
    static constexpr int kStationVoices = 8;
    static constexpr int kQRMTonePitch = 575;

    explicit SenderSet(SoundDevice& device);
    ~SenderSet();
    SenderSet(const SenderSet&) = delete;
    SenderSet& operator=(const SenderSet&) = delete;

    TCWSender& Helper1() { return *helper1_; }  // the operator's transmitter, Tag 0
    TCWSender& Voice(int i) { return *voices_[static_cast<size_t>(i)]; }  // i = 0..7, Tag i
    TCWSender& QRMSender() { return *qrm_; }
    TCWSender& SO2RSender() { return *so2r_; }
    TCWSender& DQRMCWSender() { return *dqrm_; }
    TCWSender& CWSender2() { return *drill_; }  // the drill voice
    // Nothing sends on it; it follows the ear routing like every main sender.
    TCWSender& CWSender1() { return *spare_; }

    // The senders that the main radio's ears apply to (every one but the second radio).
    std::array<TCWSender*, 13> MainSenders();
    std::array<TCWSender*, 14> All();

    void ApplyEarRouting(const EarRouting& routing);
    const EarRouting& Routing() const { return routing_; }
    // Puts the operator's transmitter back on the routed ears after a message on both.
    void RestoreHelper1Ears();

private:
    std::unique_ptr<TCWSender> Make(SoundDevice& device, const char* name, int tag,
                                    uint32_t noiseSeed);

    std::unique_ptr<TCWSender> helper1_;
    std::array<std::unique_ptr<TCWSender>, kStationVoices> voices_;
    std::unique_ptr<TCWSender> qrm_, so2r_, dqrm_, drill_, spare_;
    EarRouting routing_;
};

}  // namespace kestrix
