#pragma once

#include <numbers>

namespace kestrix {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A tone's phase after a step: less 2π once it passes 2π. Every tone's phase moves so, and
// MarkSines stays to the last bit what a phase kept frame by frame gives only while both use
// this one rule.
inline void WrapPhase(double& phase) {
    if (phase > kTwoPi) phase -= kTwoPi;
}

// The sines of the renderer, fast and yet to the last bit what a std::sin call per frame
// gives. Samples are sines scaled and truncated to whole numbers: a short polynomial gives
// the scaled sine to within far less than 1e-6, so the truncation is settled unless a whole
// number lies that close, and only then (a few times in a million) is std::sin called.

// out[j] = static_cast<int>(std::sin(phases[j]) * scale).
void TruncatedSinesTimes(const double* phases, int count, double scale, int* out);
// out[j] = static_cast<int>(scales[j] * (factors[j] * std::sin(phases[j]))), for factors
// within [-1, 1].
void TruncatedSineProducts(const int* scales, const double* factors, const double* phases,
                           int count, int* out);

// std::sin of a keyed tone's phase at frames 0 .. frames - 1 of a mark. The phase starts at 0
// with every mark and grows by 2π·f/44 100 a frame (f = pitch, or pitch + i / chirpStep with
// a chirp step above 0), less 2π when it passes 2π: the same additions whichever mark it is,
// so one table per tone serves every mark. Tables are kept per thread for the tones used
// last; the values stay valid until the next call on the same thread.
const double* MarkSines(int pitch, int chirpStep, int frames);

}  // namespace kestrix
