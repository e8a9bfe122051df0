/*
 * Tests the text form of a replay record: WriteReplay turns a ReplayRecord into lines of entries,
 * and ReadReplay parses them back, reporting failure through its error string. A full sample
 * record must come back field by field. An older record that lacks a later entry must still read.
 * Edited copies of the sample must be refused with a message naming the line and the reason.
 * ReplayRecorder is checked to cut an overlong run so that its record still reads, and
 * PoolSelection to keep a pool either as ranges of the data folder's pool or as a whole list.
 */
#include "trainer/replay_record.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sim/contest_catalogue.h"
#include "trainer/headless_run_view.h"
#include "trainer/operator_keys.h"
#include "trainer/replay_recorder.h"

namespace kestrix {
namespace {

// Fills nearly every field with values at the writer's edges: spaces and '%' in texts, an empty
// station value, a negative clock frame, checksums at both ends of 64 bits, a character above 127,
// and inputs of all three kinds.
ReplayRecord SampleRecord() {
    ReplayRecord r;
    r.program = "Kestrix 1.0";
    r.contest = "ARRL FD";
    r.dataFolder = "/home/op/My Data/Kestrix 100%";
    r.data = {{"cty.dat", 123456, 0x0123456789abcdefull}, {"Test.txt", 7, 0xffffffffffffffffull}};
    // Frame, tick count, wall-clock second and local time; the tick count sits near the top of 32
    // bits and the local time is 23:59:58.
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
    r.dqrmCountdown = 35;
    r.pool.referenceSize = 10;
    // Inclusive ranges into a reference pool of 10 callsigns; 5-5 is a single entry.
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
    ReplayInput input;
    input.frame = 4410;
    input.focus = kReportEdit;
    input.entries = {"W1AW", "2A", "EMA", "", "x y%z"};
    // Three copies of one input at frame 4410 with the focus on the report field; each copy is
    // then given its own kind and its one payload.
    r.inputs = {input, input, input};
    r.inputs[0].kind = ReplayInput::Kind::KeyPress;
    r.inputs[0].character = static_cast<TypedChar>(0xE9);  // a Latin-1 letter
    r.inputs[1].kind = ReplayInput::Kind::KeyDown;
    r.inputs[1].key = KeyCode::W;
    r.inputs[1].alt = true;
    r.inputs[2].kind = ReplayInput::Kind::Button;
    r.inputs[2].button = kInsertButton;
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

// The text with the first `from` in it replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The text must contain `from`: otherwise find yields npos and std::string::replace throws
    // std::out_of_range.
    return text.replace(text.find(from), from.size(), to);
}

// Compares the two inputs field by field, so that a mismatch names the field that differs.
void ExpectSameInput(const ReplayInput& a, const ReplayInput& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.character, b.character);
    EXPECT_EQ(a.button, b.button);
    EXPECT_EQ(a.alt, b.alt);
    EXPECT_EQ(a.focus, b.focus);
    EXPECT_EQ(a.entries, b.entries);
}

TEST(ReplayRecordTest, ReadsBackWhatItWrote) {
    const ReplayRecord r = SampleRecord();
    const std::string text = WriteReplay(r);
    // Each input keeps its one number as records have always had it, so old ones still read.
    EXPECT_NE(text.find("\np 4410 233 0 1 =W1AW"), std::string::npos);
    EXPECT_NE(text.find("\nd 4410 87 1 1 =W1AW"), std::string::npos);
    EXPECT_NE(text.find("\nb 4410 8 0 1 =W1AW"), std::string::npos);
    ReplayRecord back;
    std::string error;
    ASSERT_TRUE(ReadReplay(text, back, &error)) << error;
    EXPECT_EQ(back.program, r.program);
    EXPECT_EQ(back.contest, r.contest);
    EXPECT_EQ(back.dataFolder, r.dataFolder);
    EXPECT_EQ(back.data, r.data);
    EXPECT_EQ(back.clock.frame, r.clock.frame);
    EXPECT_EQ(back.clock.tickCount, r.clock.tickCount);
    EXPECT_EQ(back.clock.wallSecond, r.clock.wallSecond);
    // Only the second of the local time is compared here.
    EXPECT_EQ(back.clock.localTime.second, 58);
    EXPECT_EQ(back.startFrame, r.startFrame);
    EXPECT_EQ(back.setup, r.setup);
    EXPECT_EQ(back.keys, r.keys);
    EXPECT_EQ(back.stationStore, r.stationStore);
    EXPECT_EQ(back.esmStage, 2);
    EXPECT_EQ(back.dqrmCountdown, 35);
    EXPECT_EQ(back.pool.referenceSize, 10u);
    EXPECT_EQ(back.pool.ranges, r.pool.ranges);
    // The sample pool is held as ranges, so no explicit callsign list comes back.
    EXPECT_FALSE(back.pool.callsigns);
    EXPECT_EQ(back.station.ExchangeParameters, r.station.ExchangeParameters);
    EXPECT_EQ(back.station.HisCall, "K1 AB");
    EXPECT_TRUE(back.station.ParametersLoaded);
    EXPECT_EQ(back.station.MyZone, 14);
    EXPECT_EQ(back.station.QsoCounter, 4);
    ExpectSameInput(back.startView, r.startView);
    ASSERT_EQ(back.inputs.size(), 3u);
    for (size_t i = 0; i < back.inputs.size(); ++i) ExpectSameInput(back.inputs[i], r.inputs[i]);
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
    // Dropping the sample's device-underflows line makes a record of the older form; lateFrames
    // still reading 512 shows that the entries around it survive.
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
        return Replaced(good, from, to);
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    // Each case is the sample with one edit. "d 10" puts a key-down before the key-press at frame
    // 4410, and 256 is one past the largest byte value. "carried 7" replaces the ESM stage 2, and
    // "0-30" runs past the reference size of 10. "=x%2" cuts short an escape, where "x y%z" was
    // written as x%20y%25z.
    const Case cases[] = {
        {"", "the record is empty"},
        {"\n# nothing\n\n", "the record is empty"},
        {"RIFF....WAVEfmt ", "line 1: this is no Kestrix replay record"},
        {replaced("kestrix-replay 1", "kestrix-replay 2"), "a record of version 2"},
        {good.substr(0, good.find("\nlog ")), "cut short"},
        {replaced("\nstop ", "\nstopp "), "unknown entry \"stopp\""},
        {replaced("\nd 4410 ", "\nd 10 "), "not in the order of their frames"},
        {replaced("\nkeys ", "\nkeys zz"), "1500 bytes"},
        {replaced("\np 4410 233 0 1 =W1AW", "\np 4410 233 0 1 W1AW"), "entry text"},
        {replaced("\np 4410 233 ", "\np 4410 256 "), "typed character"},
        {replaced("\ncarried 2", "\ncarried 7"), "ESM stage"},
        {replaced("pool-ranges 0-3", "pool-ranges 0-30"), "range of the reference pool"},
        {replaced("=x%20y%25z", "=x%2"), "entry text"},
        {replaced("\nend\n", "\nend\nlog =more\n"), "after the end"},
    };
    // Only the reason is looked for in the error here; the line prefix is checked in the next
    // test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ReplayRecord record;
        std::string error;
        EXPECT_FALSE(ReadReplay(c.text, record, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A record from anywhere holds nothing that makes a replay play on without end or fill the
// memory: every frame, count and size beyond what a run can have is refused with its line.
TEST(ReplayRecordTest, RefusesWhatNoRunCanHold) {
    const std::string good = WriteReplay(SampleRecord());
    auto replaced = [&good](const std::string& from, const std::string& to) {
        return Replaced(good, from, to);
    };
    // The line of the first entry that begins so in the sample, and of those after it.
    auto lineOf = [&good](const std::string& entry, long later = 0) {
        const auto at = static_cast<std::ptrdiff_t>(good.find("\n" + entry));
        return "line " +
               std::to_string(std::count(good.begin(), good.begin() + at, '\n') + 2 + later);
    };
    ReplayRecord badKey = SampleRecord();
    // kKeyActionCount is one past the last action, which the reader is expected to report as 12
    // against 0 to 11.
    badKey.keys[3].Action = kKeyActionCount;
    // kRunFrames itself must read (checked after the loop) while one frame more is refused;
    // longText and manyLogLines likewise exceed their limits by exactly one.
    const std::string lastFrame = std::to_string(ReplayLimits::kRunFrames);
    const std::string pastLast = std::to_string(ReplayLimits::kRunFrames + 1);
    const std::string longText = "=" + std::string(ReplayLimits::kTextBytes + 1, 'x');
    std::string manyLogLines;
    for (size_t i = 0; i <= ReplayLimits::kLogLines; ++i) manyLogLines += "log =l\n";
    struct Case {
        std::string text, line, reason;
    };
    // 18446744073709551615 is the largest 64-bit number and parses, but is refused as a frame;
    // 18446744073709551616 does not fit 64 bits, so the line itself fails to parse. "-3" and "201"
    // lie outside what the DQRM countdown allows, "3-5" overlaps 0-3, and "5-5 0-3" runs
    // backwards.
    const Case cases[] = {
        {replaced("\nstop 44100", "\nstop 1000000000000"), lineOf("stop"),
         "frame 1000000000000 lies beyond the longest run"},
        {replaced("\nstop 44100", "\nstop " + pastLast), lineOf("stop"), "beyond the longest run"},
        {replaced("\nstop 44100", "\nstop 18446744073709551615"), lineOf("stop"),
         "beyond the longest run"},
        {replaced("\nstop 44100", "\nstop 18446744073709551616"), lineOf("stop"),
         "the stop's frame and page were expected"},
        {replaced("\np 4410 ", "\np 18446744073709551615 "), lineOf("p 4410"),
         "beyond the longest run"},
        {replaced("\nstart-view 0 ", "\nstart-view " + pastLast + " "), lineOf("start-view"),
         "beyond the longest run"},
        {replaced("\nstop 44100", "\nstop 4409"), lineOf("stop"),
         "stops at frame 4409, before its last input at frame 4410"},
        {replaced("\nstop 44100 1", "\nstop 44100 1\nstop 44100 1"), lineOf("stop", 1),
         "a second stop (the first is on " + lineOf("stop") + ")"},
        {replaced("\nlate-frames 512", "\nlate-frames 18446744073709551615"), lineOf("late-frames"),
         "a count of at most"},
        {replaced("\nout-of-order 1", "\nout-of-order 2147483647"), lineOf("out-of-order"),
         "a count of inputs"},
        {replaced("\ncarried 2 35", "\ncarried 2 -3"), lineOf("carried"), "DQRM countdown"},
        {replaced("\ncarried 2 35", "\ncarried 2 201"), lineOf("carried"), "DQRM countdown"},
        {replaced("\npool 10", "\npool 4294967295"), lineOf("pool 10"), "reference pool's size"},
        {replaced("pool-ranges 0-3 5-5", "pool-ranges 5-5 0-3"), lineOf("pool-ranges"),
         "after the one before"},
        {replaced("pool-ranges 0-3 5-5", "pool-ranges 0-3 3-5"), lineOf("pool-ranges"),
         "after the one before"},
        {replaced("\nscore ", "\nscore " + longText + "\nscore "), lineOf("score"),
         "a text of more than 32767 bytes"},
        // The sample holds two log lines: the 9 999th added is one too many.
        {replaced("\nscore ", "\n" + manyLogLines + "score "), lineOf("score", 9998),
         "more than 10000 log lines"},
        {replaced("\ndata =Test.txt", "\ndata =passwd"), lineOf("data =Test.txt"),
         "\"passwd\" is no file of the data folder"},
        {replaced("\ndata =Test.txt", "\ndata =cty.dat"), lineOf("data =Test.txt"),
         "\"cty.dat\" comes twice"},
        {replaced("\ndata =Test.txt 7 ffffffffffffffff", "\ndata =Test.txt 7 -1"),
         lineOf("data =Test.txt"), "checksum"},
        {WriteReplay(badKey), lineOf("keys"), "the action 12, which is none of 0 to 11"},
        {good + std::string(ReplayLimits::kBytes, '#'), "", "longer than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ReplayRecord record;
        std::string error;
        EXPECT_FALSE(ReadReplay(c.text, record, &error));
        if (!c.line.empty()) {
            // rfind from position 0 can only match at the start, so the error must begin with
            // "line N: ".
            EXPECT_EQ(error.rfind(c.line + ": ", 0), 0u) << error;
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The longest run's last frame is accepted and read back unchanged.
    ReplayRecord longest;
    std::string error;
    EXPECT_TRUE(ReadReplay(replaced("\nstop 44100", "\nstop " + lastFrame), longest, &error))
        << error;
    EXPECT_EQ(longest.stopFrame, ReplayLimits::kRunFrames);
}

// A page left open long after its run was over makes no record that a reader refuses: the
// record is cut at the longest run, and an empty text says so rather than naming a line.
TEST(ReplayRecordTest, TheWindowsRecordStaysWithinWhatAReaderTakes) {
    HeadlessRunView page;
    ReplayRecorder recorder(page);
    const uint64_t start = 123456;
    // Frames are recorded relative to start: the key-down at start+4410 is kept, the one past
    // kRunFrames is dropped, and ending at three times the longest run clamps the stop to
    // kRunFrames.
    recorder.Begin(start, SampleRecord());
    recorder.KeyDown(start + 4410, KeyCode::F1, false);
    recorder.KeyDown(start + ReplayLimits::kRunFrames + 1, KeyCode::F1, false);
    const ReplayRecord r = recorder.End(start + 3 * ReplayLimits::kRunFrames, false);
    ASSERT_EQ(r.inputs.size(), 1u);
    EXPECT_EQ(r.stopFrame, ReplayLimits::kRunFrames);
    ReplayRecord back;
    std::string error;
    EXPECT_TRUE(ReadReplay(WriteReplay(r), back, &error)) << error;

    // With no line to name, the error is exactly this text, without a line prefix.
    EXPECT_FALSE(ReadReplay("", back, &error));
    EXPECT_EQ(error, "the record is empty");
}

// The pool a run inherits is the data folder's, narrowed: kept as ranges of it; a pool that
// is no selection of it is kept whole, and a selection does not fit another reference.
TEST(ReplayRecordTest, APoolIsKeptAsRangesOfTheDataFoldersPool) {
    const CallsignPool reference = {"A1A", "B2B", "C3C", "D4D", "E5E", "F6F", "G7G"};
    const CallsignPool narrowed = {"A1A", "B2B", "D4D", "E5E", "G7G"};
    // narrowed drops C3C and F6F, at positions 2 and 5, leaving the inclusive ranges 0-1, 3-4 and
    // 6-6 of the reference.
    const PoolSelection selection = PoolSelection::Of(narrowed, reference);
    EXPECT_FALSE(selection.callsigns);
    using Ranges = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(selection.ranges, (Ranges{{0, 1}, {3, 4}, {6, 6}}));
    EXPECT_EQ(selection.Apply(reference), narrowed);
    // Those ranges do not fit a reference of two callsigns, so Apply yields no pool.
    EXPECT_FALSE(selection.Apply({"A1A", "B2B"}));

    const CallsignPool reordered = {"B2B", "A1A"};
    // B2B before A1A breaks the reference's order, so the callsigns are kept whole and Apply
    // ignores its argument.
    const PoolSelection whole = PoolSelection::Of(reordered, reference);
    ASSERT_TRUE(whole.callsigns);
    EXPECT_EQ(whole.Apply({}), reordered);
    // An empty pool becomes no ranges, which apply to an empty pool.
    EXPECT_EQ(PoolSelection::Of({}, reference).Apply(reference), CallsignPool{});

    ReplayRecord r = SampleRecord();
    r.pool = whole;
    ReplayRecord back;
    std::string error;
    ASSERT_TRUE(ReadReplay(WriteReplay(r), back, &error)) << error;
    EXPECT_EQ(back.pool.Apply(reference), reordered);
    // An empty explicit list, unlike no list at all, must also survive writing and reading and
    // stay empty against the reference.
    r.pool = PoolSelection::Of({}, {});
    r.pool.callsigns.emplace();
    ASSERT_TRUE(ReadReplay(WriteReplay(r), back, &error)) << error;
    EXPECT_EQ(back.pool.Apply(reference), CallsignPool{});
}

}  // namespace
}  // namespace kestrix
