/*
 * Tests how CWMorseCode renders one Morse character into an interleaved stereo 16-bit buffer. Each
 * test builds settings, renders a piece through Render and checks chosen frames against the rules
 * for the envelope, noise, QRM tone, chirp and staccato. Render gives the piece a buffer larger
 * than these pieces need, then trims the samples to PieceFrames. The NoiseSource in Render is a
 * function-local static, so only the first seed passed takes effect, and its state carries over
 * between calls and tests. SetUp clears SharedPhases so that phase carried from piece to piece
 * starts afresh in each test.
 */
#include "audio/cw_morse_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "audio/cw_sender.h"

namespace kestrix {
namespace {

// Samples are interleaved left then right, so frame f sits at indices 2f and 2f+1; frames is the
// piece's length after trimming.
struct Rendered {
    std::vector<int16_t> samples;
    int frames = 0;
    int16_t left(int f) const { return samples[2 * f]; }
    int16_t right(int f) const { return samples[2 * f + 1]; }
};

Rendered Render(char c, const CWRenderSettings& s, uint32_t seed = 1) {
    static NoiseSource noise(seed);
    Rendered r;
    // 900 000 frames per channel, filled with zeros so that frames the piece leaves alone read as
    // silence.
    r.samples.assign(2 * 900'000, 0);
    CWMorseCode piece(FindMorseEntry(c), s, r.samples.data(), 900'000, noise);
    piece.Render();
    r.frames = piece.PieceFrames();
    // Cut to exactly the piece's frames, so loops over r.frames and r.samples see nothing past the
    // piece.
    r.samples.resize(2 * static_cast<size_t>(r.frames));
    return r;
}

// Both ears on at 15 WPM, where one unit is 3528 frames; only the level varies between callers.
CWRenderSettings Plain(int level) {
    CWRenderSettings s;
    s.enableLeft = s.enableRight = true;
    s.signalLevel = level;
    s.speed = 15;
    // A quarter of the sample rate: every fourth frame the sine is at its peak, so the
    // sample there shows the envelope itself.
    s.pitch = kSampleRate / 4;
    return s;
}

class CWMorseCodeTest : public ::testing::Test {
protected:
    void SetUp() override { SharedPhases() = {}; }
};

// The envelope a mark of n frames has at frame i before that frame's step.
int ExpectedEnvelope(int level, int n, int i) {
    // The step is level / 400, at least 1, and the fall starts level / step frames before the end
    // so the envelope reaches zero as the mark ends. At S9 (20000), step 50 falls from n - 400; at
    // level 117, step 1 falls from n - 117.
    int step = std::max(level / 400, 1);
    int e = 0;
    for (int k = 0; k < i; ++k) {
        bool rising = k < n - level / step;
        if (rising) {
            if (e < level) e += step;
        } else if (e > 0) {
            e -= step;
        }
    }
    return e;
}

TEST_F(CWMorseCodeTest, DotEnvelopeAtS9) {
    Rendered r = Render('E', Plain(SignalLevelOf(S9)));
    // 'E' is a one-unit dot followed by a three-unit gap, so 4 units of 3528 frames.
    ASSERT_EQ(r.frames, 4 * 3528);
    // With the pitch at a quarter of the sample rate, frames 1, 5, 9, ... fall on the sine's
    // positive peak, so each sample checked equals the envelope.
    for (int i = 1; i < 3528; i += 4) {
        // Step 50: the envelope rises for 400 frames, holds at 20000, and falls over the last 400
        // frames starting at 3128 = 3528 - 400.
        int expected = i <= 400 ? 50 * i : (i <= 3128 ? 20000 : 20000 - 50 * (i - 3128));
        EXPECT_NEAR(r.left(i), expected, 1) << "frame " << i;
        EXPECT_EQ(r.left(i), r.right(i));
    }
    // The last frame of the mark uses 50, and the gap is silent.
    EXPECT_NEAR(r.left(3527), -50, 1);
    // The three-unit gap after the mark must be exactly zero because no noise is set.
    for (int i = 3528; i < r.frames; ++i) ASSERT_EQ(r.left(i), 0) << i;
}

TEST_F(CWMorseCodeTest, EnvelopeAtLowLevelsRisesOneStepPerFrame) {
    for (SigStrength s : {S1, S4, S6}) {
        const int level = SignalLevelOf(s);
        Rendered r = Render('T', Plain(level));  // one dash of 3 units
        // 'T' is a single three-unit dash, so its mark is 10 584 frames long.
        const int n = 3 * 3528;
        for (int i = 1; i < n; i += 4)
            ASSERT_NEAR(r.left(i), ExpectedEnvelope(level, n, i), 1) << "S" << s << " frame " << i;
    }
    // S1: level 117, step 1: full after 117 frames, falling from 117 frames before the end.
    Rendered r = Render('T', Plain(117));
    // Frames 117 and n - 115 are both 1 modulo 4, so they sit on sine peaks and show the envelope
    // directly.
    EXPECT_NEAR(r.left(117), 117, 1);
    EXPECT_NEAR(r.left(3 * 3528 - 115), 114, 1);
}

TEST_F(CWMorseCodeTest, NoiseValuesHeldForEightFramesAndOnlyWithSignal) {
    for (int noise : {1, 5, 9}) {
        CWRenderSettings s = Plain(SignalLevelOf(S9));
        s.noise = noise;
        // A space has no marks, so everything written is noise.
        Rendered r = Render(' ', s);  // a word space: noise alone
        std::set<int> seen;
        for (int f = 0; f < r.frames; ++f) {
            // f - f % 8 is the first frame of f's 8-frame block, so the value may change only on
            // multiples of 8.
            ASSERT_EQ(r.left(f), r.left(f - f % 8)) << "noise changes inside an 8-frame block";
            ASSERT_EQ(r.left(f), r.right(f));
            seen.insert(r.left(f));
        }
        // Noise n gives m = 400n / 64 values spaced 64 apart, from 200n down. For noise 5: m = 31,
        // from 1000 down to 1000 - 64 * 30 = -920.
        const int m = 400 * noise / 64;
        std::set<int> allowed;
        for (int k = 0; k < m; ++k) allowed.insert(200 * noise - 64 * k);
        EXPECT_EQ(seen, allowed) << "noise " << noise;
    }
    // At level 0 nothing may be heard, not even the noise or the QRM tone.
    CWRenderSettings muted = Plain(0);
    muted.noise = 9;
    muted.qrmToneAmplitude = 2000;
    Rendered r = Render(' ', muted);
    EXPECT_TRUE(std::all_of(r.samples.begin(), r.samples.end(), [](int16_t v) { return v == 0; }));
}

TEST_F(CWMorseCodeTest, NoiseAndQrmToneNeverWrapAtS9) {
    CWRenderSettings s = Plain(SignalLevelOf(S9));
    s.pitch = 600;
    s.noise = 9;
    s.qrmToneAmplitude = 2000;
    s.qrmTonePitch = 600;
    Rendered r = Render('0', s);
    int peak = 0;
    for (int16_t v : r.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // Above 20000 shows the S9 signal is present in the sum.
    EXPECT_GT(peak, 20000);
    // The signal plus noise 9 (at most 200 * 9 = 1800) plus a 2000 QRM tone stays under the int16
    // limit, so no sample wraps.
    EXPECT_LE(peak, 20000 + 1800 + 2000);
}

TEST_F(CWMorseCodeTest, EnabledEarsOnly) {
    CWRenderSettings s = Plain(SignalLevelOf(S9));
    s.enableRight = false;
    s.noise = 3;
    Rendered r = Render('K', s);
    bool leftHeard = false;
    for (int f = 0; f < r.frames; ++f) {
        // Noise is on, yet the disabled right ear must get nothing at all.
        ASSERT_EQ(r.right(f), 0);
        leftHeard = leftHeard || r.left(f) != 0;
    }
    EXPECT_TRUE(leftHeard);

    s.enableLeft = false;
    r = Render('K', s);
    // With both ears off, even noise leaves the buffer all zero.
    EXPECT_TRUE(std::all_of(r.samples.begin(), r.samples.end(), [](int16_t v) { return v == 0; }));
}

TEST_F(CWMorseCodeTest, QrmToneRunsOnAcrossPiecesWithoutABreak) {
    CWRenderSettings s = Plain(SignalLevelOf(S5));
    s.qrmToneAmplitude = 2000;
    s.qrmTonePitch = 575;
    Rendered a = Render(' ', s);
    // The second piece goes on from the first piece's phase because phase is kept between pieces.
    Rendered b = Render(' ', s);
    std::vector<int16_t> both = a.samples;
    both.insert(both.end(), b.samples.begin(), b.samples.end());
    // Because SetUp reset the phase, the joined samples must match one unbroken 575 Hz sine
    // starting at phase zero; every 97th frame is checked, within rounding.
    const double inc = 2 * std::numbers::pi * 575 / kSampleRate;
    for (size_t f = 0; f < both.size() / 2; f += 97)
        ASSERT_NEAR(both[2 * f], std::sin(inc * static_cast<double>(f)) * 2000, 1.01) << f;
}

TEST_F(CWMorseCodeTest, ChirpClimbsAboutSeventyFiveHertzOverAMark) {
    // A sine crosses zero twice per cycle, so counting sign changes over a window and dividing by
    // twice its length in seconds gives the frequency.
    auto crossings = [](const Rendered& r, int from, int to) {
        int n = 0;
        for (int f = from + 1; f < to; ++f) n += (r.left(f - 1) < 0) != (r.left(f) < 0);
        return n;
    };
    CWRenderSettings s = Plain(SignalLevelOf(S9));
    s.pitch = 500;
    s.speed = 2;  // a long dot (26 460 frames) so the frequency can be counted
    Rendered plain = Render('E', s);
    s.chirp = true;
    Rendered chirp = Render('E', s);
    // At 2 WPM a unit is 26 460 frames; 'E' is one dot of that length.
    const int n = UnitFrames(2);
    // Near the end of the mark, clear of the envelope's fall, the tone is near 500 + 75 Hz:
    // at the middle of this window 500 + (n - 2750) / (n / 75) = 567 Hz.
    const int from = n - 5000, to = n - 500;
    const double seconds = static_cast<double>(to - from) / kSampleRate;
    // Without chirp the tone stays at the set 500 Hz for the whole mark.
    EXPECT_NEAR(crossings(plain, from, to) / (2 * seconds), 500, 6);
    EXPECT_NEAR(crossings(chirp, from, to) / (2 * seconds), 567, 6);
}

TEST_F(CWMorseCodeTest, StaccatoPeaksAtSevenTwelfths) {
    CWRenderSettings s = Plain(SignalLevelOf(S3));  // level 468, step 1
    s.staccato = true;
    Rendered r = Render('T', s);
    const int n = 3 * 3528;
    // 7 * 10584 / 12 = 6174, rounded down.
    ASSERT_EQ(7 * n / 12, 6174);  // rising before this frame, falling from it on
    EXPECT_NEAR(r.left(1), 1, 1);
    // Level 468 at step 1 is reached after 468 frames and held until the fall at 6174; frame 6173
    // is a sine peak.
    EXPECT_NEAR(r.left(6173), 468, 1);
    // 6573 is 399 frames into the fall, so 468 - 399 = 69 remains.
    EXPECT_NEAR(r.left(6573), 468 - 399, 1);
    // 471 frames into the fall, past the 468 needed to reach zero.
    EXPECT_NEAR(r.left(6645), 0, 1);
}

TEST_F(CWMorseCodeTest, SpeedZeroRendersNothingAndLongPiecesAreCut) {
    CWRenderSettings s = Plain(SignalLevelOf(S9));
    s.speed = 0;
    // Speed 0 gives a unit of zero frames, so even 'A' renders no frames.
    EXPECT_EQ(Render('A', s).frames, 0);

    s.speed = 1;  // the digit 0 would need 1 164 240 frames
    std::vector<int16_t> buffer(2 * 1000, 0);
    NoiseSource noise;
    // The buffer holds only 1000 frames, so PieceFrames is capped at that capacity.
    CWMorseCode piece(FindMorseEntry('0'), s, buffer.data(), 1000, noise);
    EXPECT_EQ(piece.PieceFrames(), 1000);
    // Render is run on the cut piece to show it completes within the 1000 frames.
    piece.Render();
}

}  // namespace
}  // namespace kestrix
