#include "render/rt_render_driver.h"

#include <chrono>
#include <thread>

namespace kestrix {

bool RtRenderDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::microseconds(static_cast<int64_t>(maxSeconds * 1e6));
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        device_->DeliverCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void RtRenderDriver::Drain() {
    // A few periods are buffered between the mixer and the loudspeaker.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    RunUntil([end] { return std::chrono::steady_clock::now() > end; }, 1.0);
}

}  // namespace kestrix
