#include "trainer/timeline_device.h"

#include <chrono>
#include <thread>

namespace kestrix {

VirtualTimelineDevice::VirtualTimelineDevice(VirtualSoundDevice& device) : device_(device) {
    device_.SetChunkFrames(VirtualSoundDevice::kDefaultChunkFrames);
}

void VirtualTimelineDevice::MixTo(uint64_t frame) {
    const uint64_t mixed = device_.Mixer().FramesMixed();
    if (frame <= mixed) return;
    // The run's pump delivers the completions, in frame order with its ticks.
    device_.SetDeliversCompletions(false);
    device_.Run(frame - mixed);
    device_.SetDeliversCompletions(true);
}

void PacedTimelineDevice::MixTo(uint64_t frame) {
    while (mixer_.FramesMixed() < frame) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace kestrix
