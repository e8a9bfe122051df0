/*
 * Holds the real clock, built from the steady clock and the C time functions, and a virtual clock
 * that moves only through AdvanceMicroseconds. It also holds a process-wide default that stays the
 * real clock unless SetDefaultClock installs another.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace kestrix {

uint32_t RealClock::TickCount() const {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Truncating to 32 bits wraps the tick count every 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(ms);
}

int64_t RealClock::WallSecond() const {
    return static_cast<int64_t>(std::time(nullptr));
}

TimeOfDay RealClock::LocalTime() const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
    return {tm.tm_hour, tm.tm_min, tm.tm_sec};
}

VirtualClock::VirtualClock(uint32_t startTick, int64_t startWallSecond)
    : startTick_(startTick), startWallSecond_(startWallSecond) {}

uint32_t VirtualClock::TickCount() const {
    return startTick_ + static_cast<uint32_t>(elapsedUs_ / 1000);
}

int64_t VirtualClock::WallSecond() const {
    return startWallSecond_ + elapsedUs_ / 1'000'000;
}

TimeOfDay VirtualClock::LocalTime() const {
    // The remainder keeps the sign of a negative wall second, so a day is added back: -1 gives 86
    // 399, that is 23:59:59.
    int64_t s = WallSecond() % 86'400;
    if (s < 0) s += 86'400;
    return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

void VirtualClock::AdvanceMicroseconds(int64_t us) {
    // Steps of zero or less are ignored, so virtual time never runs backwards.
    if (us > 0) elapsedUs_ += us;
}

namespace {
Clock* g_clock = nullptr;  // nullptr: the real clock
}  // namespace

Clock& DefaultClock() {
    // Function-local, so that objects initialised at program start may already use it.
    static RealClock real;
    return g_clock ? *g_clock : real;
}

void SetDefaultClock(Clock* clock) { g_clock = clock; }

}  // namespace kestrix
