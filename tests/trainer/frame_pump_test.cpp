/*
 * Exercises FramePump, which hands out the mixer's buffer completions and periodic ticks as events
 * stamped with their frame, and FrameClock, which turns that event frame into tick counts and wall
 * and local time measured from a fixed origin.
 */
#include "trainer/frame_pump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/morse_table.h"
#include "support/wave_block.h"
#include "trainer/frame_clock.h"

namespace kestrix {
namespace {

using testing::Block;

TEST(FramePump, HandsOutCompletionsAndTicksInFrameOrder) {
    AudioMixer mixer;
    FramePump pump(mixer, 1000);
    std::vector<std::string> events;
    auto voice = mixer.NewWaveOut();
    Block a(3410), b(4410);  // end at 4410 (with the tick) and at 8820
    voice->Open([&](WaveHeader* h) {
        events.push_back((h == &a.header ? "a@" : "b@") + std::to_string(pump.EventFrame()));
        EXPECT_FALSE(pump.RunUpTo(100000));  // a handler cannot pump again
    });
    voice->Write(a.header);
    voice->Write(b.header);
    pump.StartTicks(0, [&] { events.push_back("tick@" + std::to_string(pump.EventFrame())); });

    std::vector<int16_t> out(2 * 10000);
    mixer.Mix(out.data(), 10000);
    // At a shared frame the buffer completion comes before the tick.
    EXPECT_TRUE(pump.RunUpTo(8820));
    EXPECT_EQ(events,
              (std::vector<std::string>{"tick@0", "a@4410", "tick@4410", "b@8820", "tick@8820"}));
    pump.StopTicks();
    // With ticks stopped and both buffers done, nothing more arrives.
    EXPECT_TRUE(pump.RunUpTo(100000));
    EXPECT_EQ(events.size(), 5u);
    pump.StampEvent(9000);
    pump.StampEvent(50);  // time does not run backwards
    EXPECT_EQ(pump.EventFrame(), 9000u);
}

TEST(FrameClock, ReadsTheEventFrameAgainstItsOrigin) {
    AudioMixer mixer;
    // The origin is frame kSampleRate, with a tick count of 1000, wall second 500 and local time
    // 23:59:59.
    FrameClock clock(mixer, {kSampleRate, 1000, 500, {23, 59, 59}});
    mixer.SetEventFrame(kSampleRate);
    EXPECT_EQ(clock.TickCount(), 1000u);
    mixer.SetEventFrame(kSampleRate + 4410);
    // 4410 frames past the origin add 100 ticks.
    EXPECT_EQ(clock.TickCount(), 1100u);
    EXPECT_EQ(clock.WallSecond(), 500);
    mixer.SetEventFrame(3 * kSampleRate);
    EXPECT_EQ(clock.WallSecond(), 502);
    EXPECT_EQ(clock.LocalTime().hour, 0);  // past midnight
    EXPECT_EQ(clock.LocalTime().second, 1);
    mixer.SetEventFrame(kSampleRate - 1);  // before the origin
    // One frame before the origin rounds down to the second before: 499 and 23:59:58.
    EXPECT_EQ(clock.WallSecond(), 499);
    EXPECT_EQ(clock.LocalTime().second, 58);
}

}  // namespace
}  // namespace kestrix
