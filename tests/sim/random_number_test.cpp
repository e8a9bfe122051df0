/*
 * Checks the shared random generator and the interval timer. Every RandomNumber instance draws
 * from one generator that the static Seed resets, and a new instance seeds it from the default
 * clock. Random(n) returns a value from 0 to n inclusive, and Random(0) leaves the state alone.
 * TIntervalTimer channels count down one tick at a time and report reaching zero only once.
 */
#include "sim/random_number.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace kestrix {

TEST(RandomNumber, InstancesShareOneGeneratorThatReproducesFromItsSeed) {
    RandomNumber a, b;
    RandomNumber::Seed(12345);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(a.Random(32767));
    RandomNumber::Seed(12345);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.Random(32767), first[static_cast<size_t>(i)]);

    // Seeding throws one step away; the value is bits 16 to 30 of the next state.
    uint32_t s = 12345u * 22695477u + 1u;
    s = s * 22695477u + 1u;
    // Masking with 32767 keeps 15 bits, which is the same range Random(32767) returns.
    EXPECT_EQ(first[0], static_cast<int>((s >> 16) & 32767u));
}

TEST(RandomNumber, ConstructionSeedsFromTheClock) {
    VirtualClock clock(777);
    SetDefaultClock(&clock);
    RandomNumber r;
    int x = r.Random(1000);
    // The virtual clock stands still at 777, so the second construction reseeds to the same state
    // and repeats the first value.
    RandomNumber again;
    EXPECT_EQ(again.Random(1000), x);
    SetDefaultClock(nullptr);
}

TEST(RandomNumber, RangesAreInclusiveAndZeroDoesNotDraw) {
    RandomNumber r;
    RandomNumber::Seed(99);
    uint32_t before = RandomNumber::State();
    // Random(0) returns 0 without advancing the state, so the state read before the call is
    // unchanged.
    EXPECT_EQ(r.Random(0), 0);
    EXPECT_EQ(RandomNumber::State(), before);
    bool seen[2] = {false, false};
    int above85 = 0;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Random(1);
        ASSERT_TRUE(v == 0 || v == 1);
        seen[v] = true;
        int w = r.Random(100);
        ASSERT_GE(w, 0);
        ASSERT_LE(w, 100);
        above85 += w > 85;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    // Random(100) has 101 equally likely values and 15 of them (86 to 100) are above 85, so the
    // expected share is 15/101, about 0.149.
    EXPECT_NEAR(above85 / 20000.0, 15.0 / 101.0, 0.02);
}

TEST(TIntervalTimer, ChannelsCountDownAndFireOnce) {
    TIntervalTimer t;
    // Before Allocate, every channel reads -1.
    EXPECT_EQ(t.Remaining(0), -1);
    t.Allocate(8);
    t.Start(2, 125);
    // Start takes a duration and stores ticks. Here 125 becomes 12, and 9 becomes 0 further down.
    EXPECT_EQ(t.Remaining(2), 12);
    int fired = 0;
    for (int tick = 0; tick < 20; ++tick) {
        bool armed = t.Remaining(2) > 0;
        // A fire counts only when the channel was above zero before this Tick and reads 0 after
        // it, so the ticks that stay at zero are not counted.
        if (t.Tick(2) == 0 && armed) ++fired;
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(t.Tick(2), 0);  // stays at 0

    t.Start(3, 9);  // under one tick: never fires
    EXPECT_EQ(t.Remaining(3), 0);
    // Channel 8 is past the eight allocated (0 to 7), so Tick and Remaining return -1 and Start
    // does nothing.
    EXPECT_EQ(t.Tick(8), -1);
    EXPECT_EQ(t.Remaining(8), -1);
    t.Start(8, 500);  // past the last channel: nothing
    t.Start(4, 300);
    t.ClearAll();
    EXPECT_EQ(t.Remaining(4), 0);
}

}  // namespace kestrix
