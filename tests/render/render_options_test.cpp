/*
 * Tests ParseRenderOptions on argument lists: a full text-mode line, bad lines, and the QRM,
 * contest-run and replay modes. A result holds either options or an error, and each bad line must
 * give a non-empty reason. --help gives neither, with an empty error.
 */
#include "render/render_options.h"

#include <gtest/gtest.h>

#include "sim/contest_catalogue.h"

namespace kestrix {

// --strength takes "S7" as 7, and --qrm-tone takes pitch:amplitude.
TEST(RenderOptions, ParsesAFullCommandLine) {
    auto r = ParseRenderOptions({"--text", "CQ TEST", "--wpm", "30", "--pitch", "650", "--noise",
                                 "4", "--strength", "S7", "--chirp", "--buzz", "--staccato",
                                 "--qrm-tone", "700:1500", "--left", "--out", "x.wav"});
    ASSERT_TRUE(r.options) << r.error;
    const RenderOptions& o = *r.options;
    EXPECT_EQ(o.text, "CQ TEST");
    EXPECT_EQ(o.wpm, 30);
    EXPECT_EQ(o.pitch, 650);
    EXPECT_EQ(o.noise, 4);
    EXPECT_EQ(o.strength, 7);
    EXPECT_TRUE(o.chirp && o.buzz && o.staccato);
    EXPECT_EQ(o.qrmTonePitch, 700);
    EXPECT_EQ(o.qrmToneAmplitude, 1500);
    EXPECT_TRUE(o.left);
    EXPECT_FALSE(o.right);
    EXPECT_EQ(o.outPath, "x.wav");
    // With --out given, play stays off. The bad list shows that exactly one of --out and --play is
    // required.
    EXPECT_FALSE(o.play);
}

TEST(RenderOptions, RejectsBadCommandLinesWithAReason) {
    // Each entry breaks one rule. Examples: no output, empty text, both --out and --play, a bad
    // wpm, noise 10, strength S10 or without S, a tone without amplitude, both sides, an unknown
    // or valueless flag. Others use another mode's flags, omit the QRM contest or seconds, or give
    // seconds 0 or 3601, a seed outside 0..4294967295, or an empty data folder.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--text", "E"},
        {"--text", "", "--out", "x.wav"},
        {"--text", "E", "--out", "x.wav", "--play"},
        {"--text", "E", "--play", "--wpm", "1"},
        {"--text", "E", "--play", "--wpm", "20x"},
        {"--text", "E", "--play", "--noise", "10"},
        {"--text", "E", "--play", "--strength", "S10"},
        {"--text", "E", "--play", "--strength", "9"},
        {"--text", "E", "--play", "--qrm-tone", "700"},
        {"--text", "E", "--play", "--left", "--right"},
        {"--text", "E", "--play", "--bogus"},
        {"--text", "E", "--out"},
        {"--text", "E", "--qrm", "--contest", "WPX", "--seconds", "9", "--play"},
        {"--text", "E", "--play", "--seed", "5"},
        {"--qrm", "--seconds", "60", "--play"},
        {"--qrm", "--contest", "WPX", "--play"},
        {"--qrm", "--contest", "WPX", "--seconds", "0", "--play"},
        {"--qrm", "--contest", "WPX", "--seconds", "3601", "--play"},
        {"--qrm", "--contest", "WPX", "--seconds", "9", "--seed", "-1", "--play"},
        {"--qrm", "--contest", "WPX", "--seconds", "9", "--seed", "4294967296", "--play"},
        {"--qrm", "--contest", "WPX", "--seconds", "9", "--wpm", "30", "--play"},
        {"--qrm", "--contest", "WPX", "--seconds", "9", "--data-folder", "", "--play"},
        {"--qrm", "--contest", "WPX", "--seconds", "9"},
    };
    for (const auto& args : bad) {
        auto r = ParseRenderOptions(args);
        EXPECT_FALSE(r.options);
        EXPECT_FALSE(r.error.empty()) << "no reason for a bad command line";
    }
    // An unknown contest name is quoted back, and the message also quotes a known name such as
    // "ARRL Sweepstakes".
    const auto unknown =
        ParseRenderOptions({"--qrm", "--contest", "CQ WWW", "--seconds", "9", "--play"});
    EXPECT_NE(unknown.error.find("\"CQ WWW\""), std::string::npos) << unknown.error;
    EXPECT_NE(unknown.error.find("\"ARRL Sweepstakes\""), std::string::npos) << unknown.error;

    auto help = ParseRenderOptions({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_TRUE(help.error.empty());
}

TEST(RenderOptions, ParsesTheQRMMode) {
    // Contest names match without case, and the seed accepts the top of the unsigned 32-bit range,
    // 4294967295.
    auto r = ParseRenderOptions({"--qrm", "--contest", "cq ww", "--seconds", "60", "--seed",
                                 "4294967295", "--data-folder", "/data", "--out", "q.wav"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->mode, RenderOptions::Mode::QRM);
    EXPECT_EQ(r.options->contestClass, kClassCQWW);
    EXPECT_EQ(r.options->seconds, 60);
    EXPECT_EQ(r.options->seed, 4294967295u);
    EXPECT_EQ(r.options->dataFolder, "/data");

    r = ParseRenderOptions({"--qrm", "--contest", "ARRL FD", "--seconds", "1", "--play"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->contestClass, kClassARRLFD);
    // Without --seed the seed tests false, and without --data-folder the folder string is empty.
    EXPECT_FALSE(r.options->seed);
    EXPECT_TRUE(r.options->dataFolder.empty());
}

// WPX is catalogue row 9 and ARRL Sweepstakes row 1. Without --minutes and --accuracy the values
// are 5 and 100, and all four switches are off.
TEST(RenderOptions, ParsesTheContestRunMode) {
    auto r = ParseRenderOptions({"--contest-run", "WPX", "--minutes", "5", "--accuracy", "90",
                                 "--esm", "--so2r", "--qrm", "--dqrm", "--seed", "7", "--out",
                                 "run.wav"});
    ASSERT_TRUE(r.options) << r.error;
    const RenderOptions& o = *r.options;
    EXPECT_EQ(o.mode, RenderOptions::Mode::ContestRun);
    EXPECT_EQ(o.contestRow, 9);
    EXPECT_EQ(o.minutes, 5);
    EXPECT_EQ(o.accuracy, 90);
    EXPECT_TRUE(o.esm && o.so2r && o.qrm && o.dqrm);
    EXPECT_EQ(o.seed, 7u);

    r = ParseRenderOptions({"--contest-run", "arrl sweepstakes", "--play"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->contestRow, 1);
    EXPECT_EQ(r.options->minutes, 5);
    EXPECT_EQ(r.options->accuracy, 100);
    EXPECT_FALSE(r.options->esm || r.options->so2r || r.options->qrm || r.options->dqrm);

    // These are refused: no output, an unknown name, minutes 31, accuracy 101, --wpm or --seconds
    // from other modes, and no contest name.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--contest-run", "WPX"},
             {"--contest-run", "WPXX", "--play"},
             {"--contest-run", "WPX", "--minutes", "31", "--play"},
             {"--contest-run", "WPX", "--accuracy", "101", "--play"},
             {"--contest-run", "WPX", "--wpm", "30", "--play"},
             {"--contest-run", "WPX", "--seconds", "30", "--play"},
             {"--contest-run"}}) {
        r = ParseRenderOptions(bad);
        EXPECT_FALSE(r.options);
        EXPECT_FALSE(r.error.empty());
    }
}

// --replay needs a path and an output. --data-folder may come before it and is kept. --seed is
// refused alongside it.
TEST(RenderOptions, ParsesTheReplayMode) {
    auto r = ParseRenderOptions({"--replay", "run.replay", "--out", "run.wav"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->mode, RenderOptions::Mode::Replay);
    EXPECT_EQ(r.options->replayPath, "run.replay");
    EXPECT_TRUE(r.options->dataFolder.empty());
    r = ParseRenderOptions({"--play", "--data-folder", "d", "--replay", "run.replay"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->dataFolder, "d");
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--replay", "run.replay"},
             {"--replay", "--play"},
             {"--replay", "run.replay", "--seed", "3", "--play"}}) {
        r = ParseRenderOptions(bad);
        EXPECT_FALSE(r.options);
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace kestrix
