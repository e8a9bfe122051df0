#pragma once

#include <cstdint>

namespace kestrix {

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Every notion of time the program uses. The real clock serves the window; the virtual one
// lets tests and simulated runs go through minutes of play in milliseconds.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick count.
    virtual uint32_t TickCount() const = 0;
    // Whole seconds of wall-clock time (seconds since the Unix epoch).
    virtual int64_t WallSecond() const = 0;
    virtual TimeOfDay LocalTime() const = 0;
};

class RealClock final : public Clock {
public:
    uint32_t TickCount() const override;
    int64_t WallSecond() const override;
    TimeOfDay LocalTime() const override;
};

// Time that moves only when told to. Starts at the given tick count and wall second;
// local time is derived from the wall second as if the local zone were UTC.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(uint32_t startTick = 0, int64_t startWallSecond = 0);

    uint32_t TickCount() const override;
    int64_t WallSecond() const override;
    TimeOfDay LocalTime() const override;

    void AdvanceMicroseconds(int64_t us);
    void AdvanceMilliseconds(int64_t ms) { AdvanceMicroseconds(ms * 1000); }
    int64_t ElapsedMicroseconds() const { return elapsedUs_; }

private:
    uint32_t startTick_;
    int64_t startWallSecond_;
    int64_t elapsedUs_ = 0;
};

// The clock the program uses unless a test or a simulated run installs another.
Clock& DefaultClock();
void SetDefaultClock(Clock* clock);  // nullptr restores the real clock

}  // namespace kestrix
