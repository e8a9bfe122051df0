#include "trainer/replay_record.h"

#include <gtest/gtest.h>

#include "sim/contest_catalogue.h"

namespace kestrix {
namespace {

ReplayRecord SampleRecord() {
    ReplayRecord r;
    r.program = "Kestrix 1.0";
    r.contest = "ARRL FD";
    r.dataFolder = "/home/op/My Data/Kestrix 100%";
    r.data = {{"cty.dat", 123456, 0x0123456789abcdefull}, {"Test.txt", 7, 0xffffffffffffffffull}};
    r.clock = {-441000, 4294967000u, 1'700'000'123, {23, 59, 58}};
    r.startFrame = 987654321;
    r.setup.Callsign = "DL1ABC";
    r.setup.Style = 7;
    r.setup.ESM = 1;
    r.setup.BestScores[6] = 345;
    r.keys = *BuiltInKeyTable(kClassARRLFD);
    r.keys[2].MorseText = "%c tu 100% ";
    r.stationStore = {{"Contests/ARRL_FD/Class", "2A"}, {"Contests/ARRL_FD/Section", ""}};
    r.esmStage = 2;
    r.dqrmCountdown = -3;
    r.pool.referenceSize = 10;
    r.pool.ranges = {{0, 3}, {5, 5}, {7, 9}};
    r.station.ContestClass = 3;
    r.station.ParametersLoaded = true;
    r.station.MyCallsign = "DL1ABC";
    r.station.ExchangeParameters[1] = "2A EMA";
    r.station.ExchangeParameters[10] = "JN49JJ";
    r.station.MyZone = 14;
    r.station.HisCall = "K1 AB";
    r.station.QsoCounter = 4;
    r.startView.focus = kCallsignEdit;
    r.startView.entries = {"W1AW", "", "", "", ""};
    ReplayInput key;
    key.kind = ReplayInput::Kind::KeyPress;
    key.frame = 4410;
    key.code = 0xE9;  // a Latin-1 letter
    key.focus = kReportEdit;
    key.entries = {"W1AW", "2A", "EMA", "", "x y%z"};
    r.inputs = {key, key};
    r.inputs[1].kind = ReplayInput::Kind::KeyDown;
    r.inputs[1].code = 87;
    r.inputs[1].alt = true;
    r.stopFrame = 44100;
    r.stoppedToSetupPage = true;
    r.log = {"  1\t12:00\tW1AW\t2A\tEMA\t24 WPM", "* 2\t12:01\tK1ABC (K1ABD)"};
    r.scoreLine = "1/2 (50%), Score: 0, 120/Hr";
    r.lateFrames = 512;
    r.underrunFrames = 1024;
    r.deviceUnderflows = 3;
    r.inputsOutOfOrder = 1;
    return r;
}

void ExpectSameInput(const ReplayInput& a, const ReplayInput& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.alt, b.alt);
    EXPECT_EQ(a.focus, b.focus);
    EXPECT_EQ(a.entries, b.entries);
}

TEST(ReplayRecordTest, ReadsBackWhatItWrote) {
    const ReplayRecord r = SampleRecord();
    ReplayRecord back;
    std::string error;
    ASSERT_TRUE(ReadReplay(WriteReplay(r), back, &error)) << error;
    EXPECT_EQ(back.program, r.program);
    EXPECT_EQ(back.contest, r.contest);
    EXPECT_EQ(back.dataFolder, r.dataFolder);
    EXPECT_EQ(back.data, r.data);
    EXPECT_EQ(back.clock.frame, r.clock.frame);
    EXPECT_EQ(back.clock.tickCount, r.clock.tickCount);
    EXPECT_EQ(back.clock.wallSecond, r.clock.wallSecond);
    EXPECT_EQ(back.clock.localTime.second, 58);
    EXPECT_EQ(back.startFrame, r.startFrame);
    EXPECT_EQ(back.setup, r.setup);
    EXPECT_EQ(back.keys, r.keys);
    EXPECT_EQ(back.stationStore, r.stationStore);
    EXPECT_EQ(back.esmStage, 2);
    EXPECT_EQ(back.dqrmCountdown, -3);
    EXPECT_EQ(back.pool.referenceSize, 10u);
    EXPECT_EQ(back.pool.ranges, r.pool.ranges);
    EXPECT_FALSE(back.pool.callsigns);
    EXPECT_EQ(back.station.ExchangeParameters, r.station.ExchangeParameters);
    EXPECT_EQ(back.station.HisCall, "K1 AB");
    EXPECT_TRUE(back.station.ParametersLoaded);
    EXPECT_EQ(back.station.MyZone, 14);
    EXPECT_EQ(back.station.QsoCounter, 4);
    ExpectSameInput(back.startView, r.startView);
    ASSERT_EQ(back.inputs.size(), 2u);
    ExpectSameInput(back.inputs[0], r.inputs[0]);
    ExpectSameInput(back.inputs[1], r.inputs[1]);
    EXPECT_EQ(back.stopFrame, r.stopFrame);
    EXPECT_TRUE(back.stoppedToSetupPage);
    EXPECT_EQ(back.log, r.log);
    EXPECT_EQ(back.scoreLine, r.scoreLine);
    EXPECT_EQ(back.lateFrames, 512u);
    EXPECT_EQ(back.underrunFrames, 1024u);
    EXPECT_EQ(back.deviceUnderflows, 3u);
    EXPECT_EQ(back.inputsOutOfOrder, 1);
}

// Records written before the sound output's underflows were counted still read, as none.
TEST(ReplayRecordTest, ReadsRecordsWithoutDeviceUnderflows) {
    std::string text = WriteReplay(SampleRecord());
    const size_t at = text.find("device-underflows 3\n");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, std::string("device-underflows 3\n").size());
    ReplayRecord back;
    std::string error;
    ASSERT_TRUE(ReadReplay(text, back, &error)) << error;
    EXPECT_EQ(back.deviceUnderflows, 0u);
    EXPECT_EQ(back.lateFrames, 512u);
}

// A broken or foreign record is refused with the line and the reason; nothing is read past it.
TEST(ReplayRecordTest, RefusesWhatIsNoRecordOfThisVersion) {
    const std::string good = WriteReplay(SampleRecord());
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "no Kestrix replay record"},
        {"RIFF....WAVEfmt ", "line 1: this is no Kestrix replay record"},
        {replaced("kestrix-replay 1", "kestrix-replay 2"), "a record of version 2"},
        {good.substr(0, good.find("\nlog ")), "cut short"},
        {replaced("\nstop ", "\nstopp "), "unknown entry \"stopp\""},
        {replaced("\nd 4410 ", "\nd 10 "), "not in the order of their frames"},
        {replaced("\nkeys ", "\nkeys zz"), "1500 bytes"},
        {replaced("\np 4410 233 0 1 =W1AW", "\np 4410 233 0 1 W1AW"), "entry text"},
        {replaced("\ncarried 2", "\ncarried 7"), "ESM stage"},
        {replaced("pool-ranges 0-3", "pool-ranges 0-30"), "range of the reference pool"},
        {replaced("=x%20y%25z", "=x%2"), "entry text"},
        {replaced("\nend\n", "\nend\nlog =more\n"), "after the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ReplayRecord record;
        std::string error;
        EXPECT_FALSE(ReadReplay(c.text, record, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The pool a run inherits is the data folder's, narrowed: kept as ranges of it; a pool that
// is no selection of it is kept whole, and a selection does not fit another reference.
TEST(ReplayRecordTest, APoolIsKeptAsRangesOfTheDataFoldersPool) {
    const CallsignPool reference = {"A1A", "B2B", "C3C", "D4D", "E5E", "F6F", "G7G"};
    const CallsignPool narrowed = {"A1A", "B2B", "D4D", "E5E", "G7G"};
    const PoolSelection selection = PoolSelection::Of(narrowed, reference);
    EXPECT_FALSE(selection.callsigns);
    using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(selection.ranges, (Ranges{{0, 1}, {3, 4}, {6, 6}}));
    EXPECT_EQ(selection.Apply(reference), narrowed);
    EXPECT_FALSE(selection.Apply({"A1A", "B2B"}));

    const CallsignPool reordered = {"B2B", "A1A"};
    const PoolSelection whole = PoolSelection::Of(reordered, reference);
    ASSERT_TRUE(whole.callsigns);
    EXPECT_EQ(whole.Apply({}), reordered);
    EXPECT_EQ(PoolSelection::Of({}, reference).Apply(reference), CallsignPool{});

    ReplayRecord r = SampleRecord();
    r.pool = whole;
    ReplayRecord back;
    std::string error;
    ASSERT_TRUE(ReadReplay(WriteReplay(r), back, &error)) << error;
    EXPECT_EQ(back.pool.Apply(reference), reordered);
    r.pool = PoolSelection::Of({}, {});
    r.pool.callsigns.emplace();
    ASSERT_TRUE(ReadReplay(WriteReplay(r), back, &error)) << error;
    EXPECT_EQ(back.pool.Apply(reference), CallsignPool{});
}

}  // namespace
}  // namespace kestrix
