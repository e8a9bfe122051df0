#pragma once

#include <memory>

#include "audio/rtaudio/rt_sound_device.h"
#include "audio/wake_signal.h"
#include "render/render_driver.h"
#include "trainer/frame_pump.h"

namespace kestrix {

// Plays through the sound card in real time, on the mixer's timeline: the loop sleeps until
// the sound thread has let go of buffers and then hands out their completions in frame
// order, so every sender keeps the lead of sound queued ahead however the device pulls.
class RtRenderDriver final : public RenderDriver {
public:
    RtRenderDriver();
    ~RtRenderDriver() override;
    SoundDevice& Device() override { return *device_; }
    void BeginEvent() override;
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) override;
    TimelineDevice& Timeline() override { return timeline_; }
    // Waits until what the mixer has handed to the output has been heard.
    void Drain();

private:
    std::unique_ptr<RtSoundDevice> device_;
    FramePump pump_;
    WakeSignal wake_;
    PacedTimelineDevice timeline_{*device_, device_->Mixer()};
};

}  // namespace kestrix
