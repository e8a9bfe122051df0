/*
 * Keeps the generator's state in one thread-local word, so seeding through any instance or the
 * static calls changes every draw on that thread.
 */
#include "sim/random_number.h"

#include <algorithm>

#include "platform/clock.h"

namespace kestrix {

namespace {
thread_local uint32_t g_state = 0;
}

RandomNumber::RandomNumber() { Seed(DefaultClock().TickCount()); }

void RandomNumber::Seed(uint32_t seed) {
    g_state = seed;
    Next();
}

uint32_t RandomNumber::State() { return g_state; }

void RandomNumber::SetState(uint32_t state) { g_state = state; }

int RandomNumber::Next() {
    // State 1 becomes 22695478, whose bits from 16 up give 346.
    g_state = g_state * 22695477u + 1u;
    return static_cast<int>((g_state >> 16) & 32767u);
}

int RandomNumber::Random(int n) {
    if (n == 0) return 0;
    if (n < 0) return 0;  // no caller asks for a negative range; never divide by <= 0
    return Next() % (n + 1);
}

void TIntervalTimer::Allocate(int n) { Counters.assign(n > 0 ? static_cast<size_t>(n) : 0, 0); }

void TIntervalTimer::ClearAll() { std::fill(Counters.begin(), Counters.end(), 0); }

int TIntervalTimer::Remaining(int i) const {
    if (i < 0 || i >= Count()) return -1;
    return Counters[static_cast<size_t>(i)];
}

void TIntervalTimer::Start(int i, int ms) {
    if (i < 0 || i >= Count()) return;
    // 250 ms sets the channel to 25.
    Counters[static_cast<size_t>(i)] = ms / 10;
}

int TIntervalTimer::Tick(int i) {
    if (i < 0 || i >= Count()) return -1;
    int32_t& c = Counters[static_cast<size_t>(i)];
    // A channel stops at 0 and keeps returning 0.
    if (c > 0) --c;
    return c;
}

}  // namespace kestrix
