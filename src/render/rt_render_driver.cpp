/*
 * Drives the real-time device: the mixer's wake hook rouses RunUntil, which then hands the frame
 * pump every frame mixed so far.
 */
#include "render/rt_render_driver.h"

#include <chrono>

namespace kestrix {

RtRenderDriver::RtRenderDriver() : device_(RtSoundDevice::Create()), pump_(device_->Mixer()) {
    device_->Mixer().SetWakeHook(&WakeSignal::Raise, &wake_);
}

// Clears the hook before the members are destroyed, so the mixer no longer raises wake_ after
// wake_ is gone.
RtRenderDriver::~RtRenderDriver() { device_->Mixer().SetWakeHook(nullptr, nullptr); }

void RtRenderDriver::BeginEvent() { pump_.StampEvent(device_->Mixer().FramesMixed()); }

bool RtRenderDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::microseconds(static_cast<int64_t>(maxSeconds * 1e6));
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // The 20 ms timeout lets done() and the deadline be checked even when no wake comes.
        wake_.Wait(std::chrono::milliseconds(20));
        pump_.RunUpTo(device_->Mixer().FramesMixed());
    }
    return true;
}

void RtRenderDriver::Drain() {
    // A few periods are buffered between the mixer and the loudspeaker.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    RunUntil([end] { return std::chrono::steady_clock::now() > end; }, 1.0);
}

}  // namespace kestrix
