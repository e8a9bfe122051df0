/*
 * Merges two event sources on one frame timeline: the mixer's completions and the periodic ticks.
 * RunUpTo keeps taking whichever comes earlier, with completions winning ties, and the running_
 * flag turns away a nested run.
 */
#include "trainer/frame_pump.h"

#include <algorithm>
#include <utility>

namespace kestrix {

FramePump::FramePump(AudioMixer& mixer, uint32_t lead) : mixer_(mixer) {
    mixer_.SetStartLead(lead);
}

void FramePump::StartTicks(uint64_t firstFrame, std::function<void()> onTick) {
    onTick_ = std::move(onTick);
    nextTick_ = firstFrame;
}

void FramePump::StopTicks() { onTick_ = nullptr; }

bool FramePump::RunUpTo(uint64_t frame) {
    if (running_) return false;
    running_ = true;
    bool reached = true;
    for (;;) {
        const uint64_t completion = mixer_.NextCompletionFrame();
        const uint64_t tick = onTick_ ? nextTick_ : AudioMixer::kNoFrame;
        if (std::min(completion, tick) > frame) break;
        if (completion <= tick) {
            if (!mixer_.DeliverNextCompletion()) {
                reached = false;
                break;
            }
        } else {
            // The tick's frame becomes the event frame, so a FrameClock read inside the handler
            // gives the tick's time.
            mixer_.SetEventFrame(tick);
            // This is advanced before the call, so a StartTicks made inside the handler sets a
            // nextTick_ that is not overwritten afterwards.
            nextTick_ += kTickFrames;
            // The handler may stop the ticks or start them afresh.
            auto onTick = onTick_;
            onTick();
        }
    }
    running_ = false;
    return reached;
}

uint64_t FramePump::NextEventFrame() const {
    return std::min(mixer_.NextCompletionFrame(), onTick_ ? nextTick_ : AudioMixer::kNoFrame);
}

void FramePump::StampEvent(uint64_t frame) {
    mixer_.StampFreshEvent(std::max(frame, mixer_.EventFrame()));
}

}  // namespace kestrix
