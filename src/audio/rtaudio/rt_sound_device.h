#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "audio/audio_mixer.h"
#include "audio/wave_out.h"

class RtAudio;

namespace kestrix {

// The real sound output: every voice is mixed into one 44.1 kHz stereo 16-bit stream that
// RtAudio's callback thread pulls (PulseAudio, ALSA, JACK, WASAPI, CoreAudio). Without an
// output device the same mixer is paced in real time by a thread of its own and its sound
// dropped: the null device. Either way the owner calls DeliverCompletions from its event
// loop every few milliseconds; that is when played buffers are reported back.
class RtSoundDevice final : public SoundDevice {
public:
    static constexpr unsigned kPeriodFrames = 2048;  // about 46 ms a callback

    // Opens the default output; without one, the null device after one notice.
    static std::unique_ptr<RtSoundDevice> Create();
    static std::unique_ptr<RtSoundDevice> CreateNull();
    ~RtSoundDevice() override;

    std::unique_ptr<WaveOut> NewWaveOut() override { return mixer_.NewWaveOut(); }
    void DeliverCompletions() { mixer_.DeliverCompletions(); }
    bool IsNull() const { return !rt_; }
    AudioMixer& Mixer() { return mixer_; }

private:
    RtSoundDevice() = default;
    bool OpenOutput();
    void StartPacer();

    AudioMixer mixer_;
    std::unique_ptr<RtAudio> rt_;
    std::thread pacer_;
    std::atomic<bool> stopPacer_{false};
};

}  // namespace kestrix
