/*
 * Derives clock readings from the mixer's event frame. An Origin captures another clock at one
 * frame, and each reading adds the frames elapsed since then, converted at kSampleRate frames per
 * second.
 */
#include "trainer/frame_clock.h"

#include "audio/morse_table.h"

namespace kestrix {

namespace {
// Whole seconds in `frames`, rounded down also below zero.
int64_t FloorSeconds(int64_t frames) {
    // Negative frames round toward minus infinity: -1 and -kSampleRate both give -1, and
    // -kSampleRate - 1 gives -2.
    return frames >= 0 ? frames / kSampleRate : -((kSampleRate - 1 - frames) / kSampleRate);
}
}  // namespace

FrameClock::FrameClock(const AudioMixer& mixer, const Origin& origin)
    : mixer_(mixer), origin_(origin) {}

FrameClock::Origin FrameClock::OriginNow(const AudioMixer& mixer, const Clock& clock) {
    return {static_cast<int64_t>(mixer.EventFrame()), clock.TickCount(), clock.WallSecond(),
            clock.LocalTime()};
}

int64_t FrameClock::ElapsedFrames() const {
    return static_cast<int64_t>(mixer_.EventFrame()) - origin_.frame;
}

uint32_t FrameClock::TickCount() const {
    // The elapsed milliseconds are added in uint32_t, so the sum wraps as a 32-bit counter would.
    return origin_.tickCount + static_cast<uint32_t>(ElapsedFrames() * 1000 / kSampleRate);
}

int64_t FrameClock::WallSecond() const { return origin_.wallSecond + FloorSeconds(ElapsedFrames()); }

TimeOfDay FrameClock::LocalTime() const {
    const TimeOfDay& t = origin_.localTime;
    int64_t seconds = (t.hour * 3600 + t.minute * 60 + t.second + FloorSeconds(ElapsedFrames())) %
                      86400;
    // With negative elapsed frames, % can leave a negative remainder; adding one day brings
    // seconds back into 0..86399.
    if (seconds < 0) seconds += 86400;
    return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

}  // namespace kestrix
