#include "audio/tone_sines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "audio/morse_table.h"

namespace kestrix {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Phases as the renderer makes them: a tone's running phase, wrapped after each step.
std::vector<double> RunningPhases(double start, int pitch, int count) {
    std::vector<double> phases;
    double phase = start;
    for (int i = 0; i < count; ++i) {
        phases.push_back(phase);
        phase += kTwoPi * pitch / kSampleRate;
        if (phase > kTwoPi) phase -= kTwoPi;
    }
    return phases;
}

// Every sample equals the per-frame std::sin expression, also for pitches that divide the
// sample rate evenly and so return to angles where the product is all but a whole number,
// for random phases and scales, and for phases outside one turn.
TEST(ToneSines, TruncatedSinesEqualTheSinExpressionBitForBit) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> anyPhase(0.0, kTwoPi);
    for (int pitch : {575, 441, 600, 1000, 11025, 733}) {
        for (double scale : {2000.0, 77.0, -1500.0, 32767.0, 1e7}) {
            const auto phases = RunningPhases(anyPhase(random), pitch, 30000);
            std::vector<int> out(phases.size());
            TruncatedSinesTimes(phases.data(), static_cast<int>(phases.size()), scale, out.data());
            for (size_t i = 0; i < phases.size(); ++i)
                ASSERT_EQ(out[i], static_cast<int>(std::sin(phases[i]) * scale))
                    << "pitch " << pitch << " scale " << scale << " phase " << phases[i];
        }
    }
    std::vector<double> odd = {0.0, kTwoPi, std::numbers::pi / 2, std::numbers::pi / 6, -1.0,
                               7.0, 100.0,  std::numbers::pi};
    std::vector<int> out(odd.size());
    TruncatedSinesTimes(odd.data(), static_cast<int>(odd.size()), 2000.0, out.data());
    for (size_t i = 0; i < odd.size(); ++i)
        EXPECT_EQ(out[i], static_cast<int>(std::sin(odd[i]) * 2000.0)) << odd[i];
}

TEST(ToneSines, TruncatedProductsEqualTheSinExpressionBitForBit) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> envelope(0, 20050);
    const auto phases = RunningPhases(0.3, 25, 50000);
    std::vector<int> scales(phases.size());
    std::vector<double> factors(phases.size());
    for (size_t i = 0; i < phases.size(); ++i) {
        scales[i] = i % 97 == 0 ? 20000 : envelope(random);
        factors[i] = i % 89 == 0 ? 1.0 : unit(random);
    }
    scales[5] = 2'000'000;  // beyond the fast path: still exact
    std::vector<int> out(phases.size());
    TruncatedSineProducts(scales.data(), factors.data(), phases.data(),
                          static_cast<int>(phases.size()), out.data());
    for (size_t i = 0; i < phases.size(); ++i)
        ASSERT_EQ(out[i], static_cast<int>(scales[i] * (factors[i] * std::sin(phases[i])))) << i;
}

// The table of a mark's sines follows the same additions as a phase that starts at 0 with
// every mark, with and without a chirp, and stays right when tables are reused and grown.
TEST(ToneSines, MarkSinesFollowTheTonePhaseFromZero) {
    auto expected = [](int pitch, int chirpStep, int i) {
        double phase = 0.0;
        for (int k = 0; k < i; ++k) {
            const int f = chirpStep > 0 ? pitch + k / chirpStep : pitch;
            phase += kTwoPi * f / kSampleRate;
            if (phase > kTwoPi) phase -= kTwoPi;
        }
        return std::sin(phase);
    };
    for (int round = 0; round < 2; ++round) {
        for (int pitch = 400; pitch < 1200; pitch += 20) {  // more tones than are kept
            const int chirpStep = pitch % 40 == 0 ? 47 : 0;
            const int frames = 500 + pitch;
            const double* sines = MarkSines(pitch, chirpStep, frames);
            for (int i : {0, 1, 99, frames / 2, frames - 1})
                ASSERT_EQ(sines[i], expected(pitch, chirpStep, i)) << pitch << " frame " << i;
        }
    }
    const double* longer = MarkSines(600, 0, 9000);
    EXPECT_EQ(longer[8999], expected(600, 0, 8999));
}

}  // namespace
}  // namespace kestrix
