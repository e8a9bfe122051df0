#include "trainer/contest_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "audio/morse_table.h"
#include "sim/contest_catalogue.h"
#include "support/built_data.h"
#include "support/heard_messages.h"
#include "support/morse_decoder.h"

namespace kestrix {
namespace {

const int kWPX = CatalogueRowOfClass(kClassWPX);

// Whole runs are single-threaded on the virtual device: ThreadSanitizer has nothing to watch
// in them, and they are slow under it.
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif

ContestRunOptions Options(int row, uint32_t seed) {
    ContestRunOptions o;
    o.dataFolder = KESTRIX_DATA_DIR;
    o.seed = seed;
    o.setup.Style = row;
    o.setup.Duration = 1;  // two minutes
    return o;
}

ContestRunResult Play(const ContestRunOptions& options, VirtualSoundDevice* device = nullptr) {
    VirtualSoundDevice own;
    VirtualTimelineDevice timeline(device ? *device : own);
    return PlayContest(timeline, options);
}

bool Right(const std::string& line) {
    return line.find('*') == std::string::npos &&
           line.find("Unrecognised call") == std::string::npos;
}

std::string Describe(const ContestRunResult& r) {
    std::string text = r.error;
    for (const std::string& v : r.violations) text += "\n  " + v;
    for (const std::string& line : r.log) text += "\n  log: " + line;
    return text;
}

std::string RowName(int row) {
    std::string name(ContestCatalogue()[static_cast<size_t>(row)].DisplayName);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

// An operator who copies every station perfectly logs every contact right, in every contest.
class PerfectOperator : public ::testing::TestWithParam<int> {};

TEST_P(PerfectOperator, LogsEveryContactRight) {
    KESTRIX_SKIP_WITHOUT_BUILT_DATA();
    if (kThreadSanitizer) GTEST_SKIP() << "no threads to watch";
    const ContestRunResult r = Play(Options(GetParam(), 100 + static_cast<uint32_t>(GetParam())));
    EXPECT_TRUE(r.violations.empty()) << Describe(r);
    // Two minutes hold two contacts even with slow stations and a long exchange.
    EXPECT_GE(r.log.size(), 2u) << Describe(r);
    for (const std::string& line : r.log) EXPECT_TRUE(Right(line)) << line << Describe(r);
    EXPECT_TRUE(r.notices.empty());
}

INSTANTIATE_TEST_SUITE_P(AllContests, PerfectOperator, ::testing::Range(0, kContestCount),
                         [](const auto& info) { return RowName(info.param); });

// Every contest with and without a second radio, with and without ESM (the operator then
// uses Enter alone), under QRM and DQRM, copying with mistakes: the invariants hold after
// every event and contacts are logged.
class Invariants : public ::testing::TestWithParam<std::tuple<int, bool, bool>> {};

TEST_P(Invariants, HoldThroughAWholeRun) {
    KESTRIX_SKIP_WITHOUT_BUILT_DATA();
    if (kThreadSanitizer) GTEST_SKIP() << "no threads to watch";
    const auto [row, so2r, esm] = GetParam();
    ContestRunOptions o = Options(row, 7 + static_cast<uint32_t>(row) * 4 + so2r * 2 + esm);
    o.setup.Duration = 0;  // one minute: the soak plays the long runs
    o.setup.QRM = o.setup.DQRM = 1;
    o.setup.Effects = o.setup.SignalStrength = 1;
    o.setup.Numbers = 2;
    o.setup.SO2REnabled = so2r;
    o.setup.ESM = o.setup.ESMJump = esm;
    o.bot.mode = esm ? BotMode::EnterOnly : BotMode::Keys;
    o.bot.accuracy = 85;
    const ContestRunResult r = Play(o);
    EXPECT_TRUE(r.violations.empty()) << Describe(r);
    EXPECT_GE(r.log.size(), 1u) << Describe(r);
}

INSTANTIATE_TEST_SUITE_P(AllContests, Invariants,
                         ::testing::Combine(::testing::Range(0, kContestCount), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return RowName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_SO2R" : "") +
                                    (std::get<2>(info.param) ? "_ESM" : "");
                         });

// A run is a function of its seed and settings: the same seed gives the same log and the same
// sound, another seed another run.
TEST(ContestHarness, TheSameSeedGivesTheSameRun) {
    KESTRIX_SKIP_WITHOUT_BUILT_DATA();
    ContestRunOptions o = Options(kWPX, 5);
    o.setup.Duration = 0;
    o.setup.QRM = o.setup.DQRM = o.setup.SO2REnabled = 1;
    o.bot.accuracy = 90;
    VirtualSoundDevice a, b;
    a.SetCapture(true);
    b.SetCapture(true);
    const ContestRunResult first = Play(o, &a), second = Play(o, &b);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.scoreLine, second.scoreLine);
    EXPECT_TRUE(a.Captured() == b.Captured());
    o.seed = 6;
    EXPECT_NE(Play(o).log, first.log);
}

// What a run sounds like decodes: the operator's CQ and the callers' calls.
TEST(ContestHarness, ARunDecodes) {
    KESTRIX_SKIP_WITHOUT_BUILT_DATA();
    ContestRunOptions o = Options(kWPX, 3);
    o.setup.Duration = 0;
    o.setup.Contestants = 0;  // one caller at a time
    o.setup.MaxSpeed = 0;     // everybody at 24 WPM
    o.setup.RxNoise = 0;
    VirtualSoundDevice device;
    device.SetCapture(true);
    const ContestRunResult r = Play(o, &device);
    ASSERT_FALSE(r.log.empty()) << Describe(r);
    testing::DecodeOptions d;
    d.unitFrames = UnitFrames(24);
    const std::string heard = testing::DecodeMorse(device.Captured(), d);
    EXPECT_NE(heard.find("CQ TEST DQ9XJW"), std::string::npos) << heard;
    const std::vector<std::string> calls = testing::CallsHeard(r.heard);
    for (const std::string& call : calls)
        EXPECT_NE(heard.find(call), std::string::npos) << call << " in " << heard;
    EXPECT_GE(calls.size(), 2u);
}

}  // namespace
}  // namespace kestrix
