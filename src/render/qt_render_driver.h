#pragma once

#include <memory>

#include "audio/qt/qt_sound_device.h"
#include "render/render_driver.h"

namespace kestrix {

// Plays through the sound card in real time; needs a running Qt application object.
class QtRenderDriver final : public RenderDriver {
public:
    QtRenderDriver();
    ~QtRenderDriver() override;
    SoundDevice& Device() override { return *device_; }
    Clock& Time() override { return clock_; }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) override;
    // Waits until what the mixer handed to the sink has been heard.
    void Drain();

private:
    RealClock clock_;
    std::unique_ptr<QtSoundDevice> device_;
};

}  // namespace kestrix
