#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_mixer.h"
#include "audio/wav_writer.h"
#include "audio/wave_out.h"
#include "platform/clock.h"

namespace kestrix {

// The mixer device clocked by the program instead of a sound card: Run mixes chunk after
// chunk in the calling thread, moves the virtual clock on by the time each chunk lasts and
// delivers completions between chunks, just as an event loop would. What it mixes can go
// to a WAV file and to memory.
class VirtualSoundDevice final : public SoundDevice {
public:
    static constexpr size_t kDefaultChunkFrames = 441;  // 10 ms

    explicit VirtualSoundDevice(VirtualClock* clock = nullptr);
    ~VirtualSoundDevice() override;

    std::unique_ptr<WaveOut> NewWaveOut() override { return mixer_.NewWaveOut(); }

    void SetChunkFrames(size_t frames) { chunkFrames_ = frames > 0 ? frames : 1; }
    // Off when the owner delivers completions itself (through its event pump) between runs.
    void SetDeliversCompletions(bool on) { delivers_ = on; }
    // Keep everything mixed in memory (interleaved stereo), for tests.
    void SetCapture(bool on) { capture_ = on; }
    const std::vector<int16_t>& Captured() const { return captured_; }
    bool StartRecording(const std::string& wavPath, std::string* error);
    bool StopRecording(std::string* error);

    void Run(uint64_t frames);
    // Runs until `done` holds (checked after each chunk) or `maxFrames` have passed;
    // true if `done` held.
    bool RunUntil(const std::function<bool()>& done, uint64_t maxFrames);

    uint64_t FramesRun() const { return framesRun_; }
    AudioMixer& Mixer() { return mixer_; }

private:
    void RunChunk();

    AudioMixer mixer_;
    VirtualClock* clock_;
    size_t chunkFrames_ = kDefaultChunkFrames;
    uint64_t framesRun_ = 0;
    std::vector<int16_t> chunk_;
    bool capture_ = false;
    bool delivers_ = true;
    std::vector<int16_t> captured_;
    WavWriter wav_;
};

}  // namespace kestrix
