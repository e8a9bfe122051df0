/*
 * Checks that the virtual clock moves only when advanced, wraps its 32-bit tick count, and turns
 * elapsed time into a time of day. Also checks that the process-wide default clock can be swapped
 * out and put back.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace kestrix {

TEST(VirtualClock, MovesOnlyWhenAdvancedAndGivesTimeOfDay) {
    VirtualClock clock(4'294'967'000u, 86'400 * 3 + 13 * 3600 + 59 * 60 + 58);
    EXPECT_EQ(clock.TickCount(), 4'294'967'000u);
    // 4'294'967'000 + 500 − 4'294'967'296 = 204.
    clock.AdvanceMilliseconds(500);  // tick count wraps like the system's
    EXPECT_EQ(clock.TickCount(), 204u);
    clock.AdvanceMicroseconds(1'600'000);
    EXPECT_EQ(clock.ElapsedMicroseconds(), 2'100'000);
    // The day starts at 13:59:58, and 0.5 s + 1.6 s = 2.1 s later it reads 14:00:00 with the
    // fraction dropped.
    TimeOfDay t = clock.LocalTime();
    EXPECT_EQ(t.hour, 14);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    clock.AdvanceMicroseconds(-5);  // time never runs backwards
    EXPECT_EQ(clock.ElapsedMicroseconds(), 2'100'000);
}

TEST(DefaultClock, CanBeReplacedAndRestored) {
    VirtualClock clock(42);
    SetDefaultClock(&clock);
    EXPECT_EQ(DefaultClock().TickCount(), 42u);
    SetDefaultClock(nullptr);
    // After a reset to nullptr, the default is some clock other than the virtual one.
    EXPECT_NE(&DefaultClock(), static_cast<Clock*>(&clock));
}

}  // namespace kestrix
