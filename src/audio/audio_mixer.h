#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/wave_out.h"

namespace kestrix {

// Mixes every open voice into one stereo stream. The sound thread calls Mix; everything
// else happens on the owner's thread, which must call DeliverCompletions from its event
// loop to hand played buffers back.
//
// The sound thread never allocates, locks or waits: each voice hands buffers over through
// two single-producer/single-consumer rings (queued and played). Reset and Close pause the
// voice and wait for the mix in progress, if any, to end before they touch its queue.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr uint32_t kVoiceQueue = 16;  // buffers a voice may have in flight

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    std::unique_ptr<WaveOut> NewWaveOut();

    // Sound thread: the next `frames` stereo frames, voices summed with saturation.
    void Mix(int16_t* out, size_t frames);

    // Owner's thread: reports every played (or reset) buffer to its voice, in order.
    void DeliverCompletions();

    uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }
    // Frames in which an open voice had nothing queued (a gap in its sound).
    uint64_t UnderrunFrames() const { return underrunFrames_.load(std::memory_order_relaxed); }
    int OpenVoices() const { return static_cast<int>(open_.size()); }

private:
    struct Voice;
    class VoiceWaveOut;
    friend class VoiceWaveOut;

    WaveStatus OpenVoice(Voice* voice);
    void CloseVoice(Voice* voice);
    void ResetVoice(Voice* voice);
    void WaitForMixToEnd();
    static void CollectPlayed(Voice* voice);
    size_t MixVoice(Voice* voice, int32_t* acc, size_t frames);

    std::array<std::atomic<Voice*>, kMaxVoices> slots_;
    std::atomic<uint64_t> mixEpoch_{0};  // odd while a Mix call runs
    std::atomic<uint64_t> framesMixed_{0};
    std::atomic<uint64_t> underrunFrames_{0};

    // Owner's thread only.
    std::vector<Voice*> open_;
    uint64_t nextVoiceId_ = 1;
};

}  // namespace kestrix
