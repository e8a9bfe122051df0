#pragma once

#include <cstdint>

namespace kestrix {

// Sizes the timeline's lead on a live device as the owner keeps up. The lead must exceed how
// far the sound thread runs ahead of the owner's loop, or the voices run dry (late frames).
// That distance is small on a quiet machine and many times larger on a loaded one, where the
// owner waits for a core. So the lead grows at once when the owner is found late by most of
// it, or when sound was played late, and shrinks back a little at a time once it has kept up
// for a while: a longer lead costs latency (a key's message starts about half a lead later).
class AdaptiveLead {
  public:
    static constexpr uint64_t kCalmFrames = 441'000;  // 10 s without a lag of half the lead

    AdaptiveLead(uint32_t base, uint32_t max) : base_(base), max_(max), lead_(base) {}

    uint32_t Lead() const { return lead_; }
    // What the owner saw as it handed out events when `mixed` frames had been mixed: the
    // oldest completion it handed out was `lag` frames behind the sound thread (0 when none
    // was due), and the mixer had counted `lateFrames` so far. The lead to use from now on.
    uint32_t Observe(uint64_t mixed, uint64_t lag, uint64_t lateFrames);

  private:
    uint32_t base_;
    uint32_t max_;
    uint32_t lead_;
    uint64_t lateFrames_ = 0;
    uint64_t calmSince_ = 0;
};

}  // namespace kestrix
