#pragma once

#include <cstdint>

#include "audio/audio_mixer.h"
#include "audio/virtual_sound_device.h"
#include "audio/wave_out.h"

namespace kestrix {

// The sound device a headless contest run plays on, seen as a timeline: the mixer whose
// frames the run's events are placed on, and a way to let it mix on. Completions are never
// delivered here; the run's frame pump hands them out in frame order.
class TimelineDevice {
public:
    virtual ~TimelineDevice() = default;
    virtual SoundDevice& Device() = 0;
    virtual AudioMixer& Mixer() = 0;
    // Returns once the mixer has mixed at least up to `frame`: the virtual device mixes, the
    // sound card is waited for.
    virtual void MixTo(uint64_t frame) = 0;
};

// The virtual device as a timeline, mixing in the calling thread (10 ms chunks, well inside
// the timeline's lead, so every buffer is written before its place is mixed).
class VirtualTimelineDevice final : public TimelineDevice {
public:
    explicit VirtualTimelineDevice(VirtualSoundDevice& device);
    SoundDevice& Device() override { return device_; }
    AudioMixer& Mixer() override { return device_.Mixer(); }
    void MixTo(uint64_t frame) override;

private:
    VirtualSoundDevice& device_;
};

// A device whose own sound thread mixes in real time (the sound card, the null device): the
// timeline is waited for.
class PacedTimelineDevice final : public TimelineDevice {
public:
    PacedTimelineDevice(SoundDevice& device, AudioMixer& mixer) : device_(device), mixer_(mixer) {}
    SoundDevice& Device() override { return device_; }
    AudioMixer& Mixer() override { return mixer_; }
    void MixTo(uint64_t frame) override;

private:
    SoundDevice& device_;
    AudioMixer& mixer_;
};

}  // namespace kestrix
