#pragma once

#include <memory>

#include "audio/rtaudio/rt_sound_device.h"
#include "render/render_driver.h"

namespace kestrix {

// Plays through the sound card in real time.
class RtRenderDriver final : public RenderDriver {
public:
    RtRenderDriver() : device_(RtSoundDevice::Create()) {}
    SoundDevice& Device() override { return *device_; }
    Clock& Time() override { return clock_; }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) override;
    TimelineDevice& Timeline() override { return timeline_; }
    // Waits until what the mixer has handed to the output has been heard.
    void Drain();

private:
    RealClock clock_;
    std::unique_ptr<RtSoundDevice> device_;
    PacedTimelineDevice timeline_{*device_, device_->Mixer()};
};

}  // namespace kestrix
