#include "trainer/adaptive_lead.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kestrix {
namespace {

constexpr uint32_t kBase = 2205;
constexpr uint32_t kMax = 13230;

// Observations in order: frames mixed, the owner's lag, late frames so far; the lead after.
struct Step {
    uint64_t mixed;
    uint64_t lag;
    uint64_t late;
    uint32_t lead;
};

void Play(AdaptiveLead& lead, std::initializer_list<Step> steps) {
    for (const Step& s : steps) {
        EXPECT_EQ(lead.Observe(s.mixed, s.lag, s.late), s.lead)
            << "at frame " << s.mixed << ", lag " << s.lag << ", late " << s.late;
    }
}

// A lag within the lead changes nothing; one that eats most of it, or sound played late,
// grows the lead at once, never past its bound.
TEST(AdaptiveLead, GrowsWhenTheOwnerFallsBehindOrSoundWasLate) {
    AdaptiveLead lead(kBase, kMax);
    Play(lead, {
                   {1000, 0, 0, kBase},
                   {2000, 1600, 0, kBase},  // within three quarters of the lead
                   {3000, 1700, 0, 3400},   // past them: twice the lag
                   {4000, 3000, 0, 6000},
                   {5000, 0, 10, 9000},      // sound played late: half as much again
                   {6000, 0, 10, 9000},      // no further late frames
                   {7000, 12000, 10, kMax},  // never past the bound
                   {8000, 0, 99, kMax},
               });
}

// Once the owner has kept within half the lead for a while, the lead comes back an eighth at
// a time, to its base and no further; a lag of half the lead starts the wait again.
TEST(AdaptiveLead, ShrinksBackAfterAWhileOfCalm) {
    AdaptiveLead lead(kBase, kMax);
    const uint64_t calm = AdaptiveLead::kCalmFrames;
    Play(lead, {
                   {0, 4000, 0, 8000},
                   {calm - 1, 100, 0, 8000},
                   {calm, 100, 0, 7000},
                   {calm + 10, 4000, 0, 7000},  // over half the lead: not calm
                   {2 * calm, 100, 0, 7000},
                   {2 * calm + 10, 100, 0, 6125},
               });
    uint64_t frame = 2 * calm + 10;
    for (int i = 0; i < 20; ++i) lead.Observe(frame += calm, 0, 0);
    EXPECT_EQ(lead.Lead(), kBase);
}

}  // namespace
}  // namespace kestrix
