#include "audio/adaptive_buffer.h"

#include <gtest/gtest.h>

namespace kestrix {

// Each drop-out buys one step more, never past the bound; calm gives it back to the start.
TEST(AdaptiveBuffer, GrowsAStepAtATimeToItsBoundAndShrinksBackToItsStart) {
    AdaptiveBuffer buffer(2048, 512, 3000);
    EXPECT_EQ(buffer.Frames(), 2048u);
    EXPECT_FALSE(buffer.Shrink());
    EXPECT_TRUE(buffer.Grow());
    EXPECT_EQ(buffer.Frames(), 2560u);
    EXPECT_TRUE(buffer.Grow());
    EXPECT_EQ(buffer.Frames(), 3000u);
    EXPECT_FALSE(buffer.Grow());
    EXPECT_EQ(buffer.Frames(), 3000u);
    EXPECT_TRUE(buffer.Shrink());
    EXPECT_EQ(buffer.Frames(), 2488u);
    EXPECT_TRUE(buffer.Shrink());
    EXPECT_EQ(buffer.Frames(), 2048u);
    EXPECT_FALSE(buffer.Shrink());
}

}  // namespace kestrix
