/*
 * Resizes the lead after each observation: it grows at once on new late frames or a large lag, and
 * shrinks by an eighth after a calm stretch.
 */
#include "trainer/adaptive_lead.h"

#include <algorithm>

namespace kestrix {

uint32_t AdaptiveLead::Observe(uint64_t mixed, uint64_t lag, uint64_t lateFrames) {
    const bool late = lateFrames > lateFrames_;
    lateFrames_ = lateFrames;
    // With a lead of 1000 frames, a lag of 800 (3200 > 3000) gives max(1500, 1600) = 1600, capped
    // at max_.
    if (late || 4 * lag > 3 * uint64_t{lead_}) {
        // Twice the lag seen leaves room for the next, longer wait.
        const uint64_t wanted = std::max<uint64_t>(uint64_t{lead_} + lead_ / 2, 2 * lag);
        lead_ = static_cast<uint32_t>(std::min<uint64_t>(wanted, max_));
        calmSince_ = mixed;
    } else if (2 * lag > lead_) {
        calmSince_ = mixed;
    } else if (lead_ > base_ && mixed - calmSince_ >= kCalmFrames) {
        lead_ = std::max(base_, lead_ - lead_ / 8);
        calmSince_ = mixed;
    }
    return lead_;
}

}  // namespace kestrix
