#include "trainer/timeline_device.h"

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

}  // namespace kestrix
