#pragma once

#include <functional>

#include "audio/morse_table.h"
#include "audio/virtual_sound_device.h"
#include "audio/wave_out.h"
#include "platform/clock.h"
#include "trainer/timeline_device.h"

namespace kestrix {

// Where a render mode's sound goes and what moves time on: the virtual device for files,
// the sound card for --play. Modes are written once against this.
class RenderDriver {
public:
    virtual ~RenderDriver() = default;
    virtual SoundDevice& Device() = 0;
    // A mode calls this just before it starts its senders: on a live device their sound is
    // placed after what the device is playing at that moment.
    virtual void BeginEvent() {}
    // Plays (or renders) until done() holds or maxSeconds have passed; true if done() held.
    virtual bool RunUntil(const std::function<bool()>& done, double maxSeconds) = 0;
    // The device as the timeline of a contest run, whose pump delivers the completions.
    virtual TimelineDevice& Timeline() = 0;
};

class VirtualRenderDriver final : public RenderDriver {
public:
    VirtualRenderDriver() : device_(&clock_) {}
    SoundDevice& Device() override { return device_; }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) override {
        return device_.RunUntil(done, static_cast<uint64_t>(maxSeconds * kSampleRate));
    }
    TimelineDevice& Timeline() override { return timeline_; }
    VirtualSoundDevice& Virtual() { return device_; }

private:
    VirtualClock clock_;
    VirtualSoundDevice device_;
    VirtualTimelineDevice timeline_{device_};
};

}  // namespace kestrix
