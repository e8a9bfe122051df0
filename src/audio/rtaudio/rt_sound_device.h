#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "audio/audio_mixer.h"
#include "audio/wave_out.h"

class RtAudio;

namespace kestrix {

class PulseOutput;

// The real sound output: every voice is mixed into one 44.1 kHz stereo 16-bit stream that the
// output's thread pulls: a PulseAudio stream of our own where a server runs (it reports its
// underflows and grows its buffer after them), else RtAudio's callback thread (ALSA, JACK,
// WASAPI, CoreAudio), each with real-time scheduling where the system allows it. The output's
// underflows are counted on the mixer. Without an output device the same mixer is paced in
// real time by a thread of its own and its sound dropped: the null device.
//
// Live sound runs on the mixer's timeline (a FramePump with its lead): the owner's loop
// sleeps until the wake hook says buffers were let go, then hands out the completions up to
// FramesMixed(). Small steady periods keep the sound thread close to the owner, so a short
// lead suffices. (With a lead of 0 the owner calls DeliverCompletions every few
// milliseconds instead, and the senders keep only two pieces in flight: fine for tests,
// not for gap-free sound.)
class RtSoundDevice final : public SoundDevice {
public:
    // 512 frames (11.6 ms) a callback, and a server buffer of four of them. So PulseAudio
    // pulls one period at a time at an even pace and holds 25 to 45 ms; left to choose its
    // own buffer (as with 2 048-frame periods before) it pulled two to four periods at once
    // every 100 ms or so and held about 180 ms.
    static constexpr unsigned kPeriodFrames = 512;
    static constexpr unsigned kDevicePeriods = 4;
    // The PulseAudio stream grows by a period after each underflow, up to this (186 ms).
    static constexpr unsigned kMaxBufferFrames = 16 * kPeriodFrames;

    // Opens the default output; without one, the null device after one notice.
    static std::unique_ptr<RtSoundDevice> Create();
    static std::unique_ptr<RtSoundDevice> CreateNull();
    ~RtSoundDevice() override;

    std::unique_ptr<WaveOut> NewWaveOut() override { return mixer_.NewWaveOut(); }
    void DeliverCompletions() { mixer_.DeliverCompletions(); }
    bool IsNull() const { return !rt_ && !pulse_; }
    AudioMixer& Mixer() { return mixer_; }
    // The output latency the sound system reports for the stream, in frames; 0 where it
    // reports none (RtAudio's PulseAudio backend).
    long ReportedLatencyFrames() const;

private:
    RtSoundDevice() = default;
    bool OpenOutput();
    void StartPacer();

    AudioMixer mixer_;
    std::unique_ptr<PulseOutput> pulse_;
    std::unique_ptr<RtAudio> rt_;
    std::thread pacer_;
    std::atomic<bool> stopPacer_{false};
};

}  // namespace kestrix
