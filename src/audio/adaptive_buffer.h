#pragma once

#include <algorithm>
#include <cstdint>

namespace kestrix {

// How much sound is kept queued ahead of what is heard. It starts small, for a short way from
// a key to its tone, and grows by a step each time what it holds ran out, up to a bound: on a
// loaded machine a little latency is spent instead of dropping out again and again. Once the
// load has passed, it is given back a step at a time.
class AdaptiveBuffer {
  public:
    AdaptiveBuffer(uint32_t startFrames, uint32_t stepFrames, uint32_t maxFrames)
        : start_(startFrames),
          frames_(startFrames),
          step_(stepFrames),
          max_(std::max(startFrames, maxFrames)) {}

    uint32_t Frames() const { return frames_; }
    // After a drop-out; false when the bound was already reached.
    bool Grow() {
        if (frames_ >= max_) return false;
        frames_ = std::min(max_, frames_ + step_);
        return true;
    }
    // After a long while without a drop-out; false when it is back at its start.
    bool Shrink() {
        if (frames_ <= start_) return false;
        frames_ = std::max(start_, frames_ - step_);
        return true;
    }

  private:
    uint32_t start_;
    uint32_t frames_;
    uint32_t step_;
    uint32_t max_;
};

}  // namespace kestrix
