#pragma once

#include <cstdint>
#include <vector>

namespace kestrix {

// The draw behind every random choice of the simulation: a linear congruential generator
// (multiplier 22695477, increment 1) giving bits 16 to 30 of its state. All instances share
// one state per thread; constructing one reseeds it from the clock's tick count.
class RandomNumber {
public:
    RandomNumber();  // seeds the shared state from DefaultClock().TickCount()

    // 0 if n is 0 (without a draw); otherwise the next value modulo n + 1: 0 to n inclusive.
    int Random(int n);

    // Seeds the shared state directly, so a run can be reproduced.
    static void Seed(uint32_t seed);
    static uint32_t State();
    // Puts back a state read with State(), without the step that seeding takes.
    static void SetState(uint32_t state);

private:
    static int Next();
};

// Countdown channels ticked by the window's 100 ms timer, one per station voice.
class TIntervalTimer {
public:
    void Allocate(int n);
    void ClearAll();
    int Remaining(int i) const;
    void Start(int i, int ms);  // ms / 10 ticks
    int Tick(int i);            // the channel's new value; -1 for a channel that does not exist
    int Count() const { return static_cast<int>(Counters.size()); }

    std::vector<int32_t> Counters;
};

}  // namespace kestrix
