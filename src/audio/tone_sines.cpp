#include "audio/tone_sines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio/morse_table.h"

namespace kestrix {

namespace {

// The estimates below are within about 1e-13 × |scale| of the exact expression; a whole
// number closer than kSlack to an estimate sends that sample to std::sin.
constexpr double kSlack = 1e-6;
constexpr double kMaxScale = 1e5;

// sin(x) to within 1e-13 for 0 <= x <= 2π: folded onto [-π/2, π/2], where the Taylor series
// to the 17th power leaves less than 5e-14 out. No branches or tables, so it vectorises.
inline double NearSin(double x) {
    constexpr double kPi = std::numbers::pi;
    double y = kPi - x;         // sin(π - x) = sin(x), y in [-π, π]
    y = std::min(y, kPi - y);   // the same sine, now at most π/2
    y = std::max(y, -kPi - y);  // and at least -π/2
    const double y2 = y * y;
    double p = 1.0 / 355687428096000.0;
    p = p * y2 - 1.0 / 1307674368000.0;
    p = p * y2 + 1.0 / 6227020800.0;
    p = p * y2 - 1.0 / 39916800.0;
    p = p * y2 + 1.0 / 362880.0;
    p = p * y2 - 1.0 / 5040.0;
    p = p * y2 + 1.0 / 120.0;
    p = p * y2 - 1.0 / 6.0;
    return y + y * y2 * p;
}

// Truncates estimates that lie within kSlack of their exact values; flags each sample where a
// whole number lies that close, or whose phase is one the estimates do not hold for. True if
// none is flagged. Branch-free, so that it vectorises with the estimates. (Tones whose pitch
// divides the sample rate evenly meet angles such as π/6 again and again, where the exact
// product is a hair's breadth from a whole number: such samples are not rare.)
bool Settle(const double* estimate, const double* phase, int count, int* out, int* unsettled) {
    int any = 0;
    for (int j = 0; j < count; ++j) {
        const int low = static_cast<int>(estimate[j] - kSlack);
        const int high = static_cast<int>(estimate[j] + kSlack);
        const int outside = (phase[j] < 0.0) | (phase[j] > kTwoPi);
        out[j] = low;
        unsettled[j] = (low != high) | outside;
        any |= unsettled[j];
    }
    return !any;
}

constexpr int kBlock = 256;

struct ToneTable {
    int pitch = 0;
    int chirpStep = 0;
    double phase = 0.0;  // at frame sines.size()
    std::vector<double> sines;
    uint64_t lastUse = 0;
};

// Enough for the tones of every voice (two with a chirp: dots and dashes) while stations come
// and go with pitches of their own; at 24 WPM a table of a dash is 53 KB.
constexpr size_t kToneTables = 32;

}  // namespace

void TruncatedSinesTimes(const double* phases, int count, double scale, int* out) {
    double estimate[kBlock];
    int unsettled[kBlock];
    const bool fast = std::abs(scale) <= kMaxScale;
    for (int base = 0; base < count; base += kBlock) {
        const int n = std::min(kBlock, count - base);
        const double* phase = phases + base;
        int* sample = out + base;
        for (int j = 0; j < n; ++j) estimate[j] = NearSin(phase[j]) * scale;
        if (fast && Settle(estimate, phase, n, sample, unsettled)) continue;
        for (int j = 0; j < n; ++j) {
            if (!fast || unsettled[j]) sample[j] = static_cast<int>(std::sin(phase[j]) * scale);
        }
    }
}

void TruncatedSineProducts(const int* scales, const double* factors, const double* phases,
                           int count, int* out) {
    double estimate[kBlock];
    int unsettled[kBlock];
    for (int base = 0; base < count; base += kBlock) {
        const int n = std::min(kBlock, count - base);
        const int* scale = scales + base;
        const double* factor = factors + base;
        const double* phase = phases + base;
        int* sample = out + base;
        int fast = 1;
        for (int j = 0; j < n; ++j) {
            fast &= (std::abs(scale[j]) <= kMaxScale) & (std::abs(factor[j]) <= 1.0);
            estimate[j] = scale[j] * (factor[j] * NearSin(phase[j]));
        }
        if (fast && Settle(estimate, phase, n, sample, unsettled)) continue;
        for (int j = 0; j < n; ++j) {
            if (!fast || unsettled[j])
                sample[j] = static_cast<int>(scale[j] * (factor[j] * std::sin(phase[j])));
        }
    }
}

const double* MarkSines(int pitch, int chirpStep, int frames) {
    thread_local std::vector<ToneTable> tables;
    thread_local uint64_t uses = 0;
    auto found = std::find_if(tables.begin(), tables.end(), [&](const ToneTable& t) {
        return t.pitch == pitch && t.chirpStep == chirpStep;
    });
    if (found == tables.end()) {
        if (tables.size() < kToneTables) {
            found = tables.emplace(tables.end());
        } else {
            found = std::min_element(
                tables.begin(), tables.end(),
                [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
            found->sines.clear();
        }
        found->pitch = pitch;
        found->chirpStep = chirpStep;
        found->phase = 0.0;
    }
    ToneTable& t = *found;
    t.lastUse = ++uses;
    if (frames > static_cast<int>(t.sines.size())) {
        t.sines.reserve(static_cast<size_t>(frames));
        for (int i = static_cast<int>(t.sines.size()); i < frames; ++i) {
            t.sines.push_back(std::sin(t.phase));
            const int f = chirpStep > 0 ? pitch + i / chirpStep : pitch;
            t.phase += kTwoPi * f / kSampleRate;
            WrapPhase(t.phase);
        }
    }
    return t.sines.data();
}

}  // namespace kestrix
