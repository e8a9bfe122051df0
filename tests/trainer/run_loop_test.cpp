#include "trainer/run_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include "run_fixture.h"

namespace kestrix {
namespace {

// Catalogue rows.
const int kWPX = CatalogueRowOfClass(kClassWPX);
const int kCQWW = CatalogueRowOfClass(kClassCQWW);
const int kSS = CatalogueRowOfClass(kClassARRLSS);

using RunLoopTest = testing::RunFixture;

TEST_F(RunLoopTest, StartShowsThePageAndTheClockWaitsForTheFirstCq) {
    Start(Setup(kWPX));
    EXPECT_TRUE(View().clockVisible);
    EXPECT_EQ(View().clockText, "01:00");
    EXPECT_EQ(View().hint, "Press F1 to send CQ and get started");
    EXPECT_EQ(View().buttons[0], "F1 - CQ");
    EXPECT_EQ(View().buttons[6], "F7 - NR?");
    EXPECT_EQ(View().buttons[7], "F8 - ");
    EXPECT_EQ(View().buttons[kInsertButton], "&Ins");
    EXPECT_TRUE(View().Visible(kCallsignEdit) && View().Visible(kReportEdit));
    EXPECT_FALSE(View().Visible(kIOTAEdit) || View().Visible(kNameEdit) ||
                 View().Visible(kMemberEdit));
    EXPECT_EQ(View().captions[kReportEdit], "Serial Number");
    EXPECT_EQ(View().focus, kCallsignEdit);
    EXPECT_EQ(Run().State(), kIdle);
    EXPECT_EQ(Run().NoNewCallersThreshold(), 50);

    Wait(5);
    EXPECT_EQ(View().clockText, "01:00");
    EXPECT_FALSE(Run().ClockStarted());
    Key(KeyCode::F1);
    EXPECT_EQ(Run().State(), kCqSent);
    EXPECT_TRUE(Run().ClockStarted());
    EXPECT_EQ(HeardOn("Helper1").back(), "CQ Test DQ9XJW");
    Wait(1.05);
    EXPECT_EQ(View().clockText, "00:59");
}

// Callers answer the CQ; the first is worked with Insert, copied from what it keyed and
// logged with "+": one right line, the score line, the counter and the closing "TU".
TEST_F(RunLoopTest, ACallerIsWorkedAndLogged) {
    Start(Setup(kWPX));
    std::string call;
    ASSERT_TRUE(CallCqAndAnswer(&call));
    EXPECT_EQ(HeardOn("Helper1").back(), call + " 5nn TT1");
    EXPECT_EQ(Run().MySentReport(), "5nn TT1");
    ASSERT_TRUE(WaitUntil([this] { return Run().State() == kExchangeIn && StationsQuiet(); }));
    CopyTheExchange(kClassWPX, call);
    EXPECT_FALSE(Press('+'));
    ASSERT_EQ(View().log.size(), 1u);
    EXPECT_TRUE(View().log[0].starts_with("  1\t12:00\t" + call)) << View().log[0];
    EXPECT_EQ(View().log[0].find('*'), std::string::npos);
    EXPECT_TRUE(View().scoreLine.starts_with("1/1 (100%), Score: 5, ")) << View().scoreLine;
    EXPECT_EQ(Run().Station().QsoCounter, 2);
    EXPECT_EQ(HeardOn("Helper1").back(), "TU DQ9XJW");
    EXPECT_EQ(View().EntryText(kCallsignEdit), "");
    EXPECT_EQ(View().focus, kCallsignEdit);
    EXPECT_TRUE(Run().State() == kCqSent || Run().State() == kIdle);
}

// A key pressed while the callers still send is held back: the stations stop, the message
// goes out at once, and the state it would have set comes off the stack.
TEST_F(RunLoopTest, AKeyPressedWhileStationsSendIsHeldBack) {
    Start(Setup(kWPX));
    ASSERT_TRUE(CallCq());
    ASSERT_TRUE(Run().Manager()->IsBusy());
    const std::vector<std::string> calls = CallsHeard();
    ASSERT_FALSE(calls.empty());
    TypeCall(calls.front());
    Key(KeyCode::Insert);
    EXPECT_FALSE(Run().Manager()->IsBusy());
    EXPECT_FALSE(Run().HasPending());
    EXPECT_EQ(Run().StackDepth(), 0);
    EXPECT_EQ(Run().State(), kReportSent);
    EXPECT_EQ(HeardOn("Helper1").back(), calls.front() + " 5nn TT1");
}

// Esc halts; then only "CL?" and CQ do anything, and "CL?" makes the callers repeat and
// returns to the halted state, so the interrupted contact cannot go on.
TEST_F(RunLoopTest, EscapeThenCallAskReturnsToHalted) {
    Start(Setup(kWPX));
    ASSERT_TRUE(CallCq());
    EXPECT_FALSE(Press(TypedChar::Escape));
    EXPECT_EQ(Run().State(), kHalted);
    ASSERT_TRUE(WaitForQuiet());
    TypeCall(CallsHeard().front());
    Key(KeyCode::Insert);
    EXPECT_EQ(Run().State(), kHalted);
    const size_t before = heard_.size();
    Key(KeyCode::F6);
    EXPECT_EQ(HeardOn("Helper1", before), std::vector<std::string>{"CL?"});
    EXPECT_EQ(Run().State(), kCallAsked);
    ASSERT_TRUE(WaitUntil([this] { return Run().State() != kCallAsked; }));
    EXPECT_EQ(Run().State(), kHalted);
    EXPECT_FALSE(CallsHeard(before).empty());  // the callers repeated
    Key(KeyCode::F1);
    EXPECT_EQ(Run().State(), kCqSent);
}

// "+" while no station is in play (nobody could be drawn to call) logs one "Unrecognised
// call", sends "tu" with the own callsign and counts one wrong contact.
TEST_F(RunLoopTest, LoggingWithoutAStationIsAnUnrecognisedCall) {
    StationData().Pool->clear();
    Start(Setup(kWPX));
    ASSERT_TRUE(CallCq());
    TypeCall("K1ABC");
    Key(KeyCode::Insert);
    ASSERT_TRUE(WaitUntil([this] { return Run().State() == kExchangeIn; }));
    View().FocusEntryField(kReportEdit);
    Type("1");
    Press('+');
    ASSERT_EQ(View().log.size(), 1u);
    EXPECT_EQ(View().log[0], "  1\t12:00\tUnrecognised call");
    EXPECT_EQ(HeardOn("Helper1").back(), "tu DQ9XJW");
    EXPECT_TRUE(View().scoreLine.starts_with("0/1 (0%), Score: -5, ")) << View().scoreLine;
}

// About one contact in a hundred the station asks "nr?" after the report; it asks again every
// 1.2 to 2.2 s until the report is sent again. The search starts at a seed that gives it.
TEST_F(RunLoopTest, RepeatDueAsksForTheNumberUntilTheReportComesAgain) {
    bool found = false;
    for (uint32_t seed = 120; seed < 520 && !found; ++seed) {
        MakeRig(seed);
        Start(Setup(kWPX));
        ASSERT_TRUE(CallCqAndAnswer());
        found = Run().State() == kRepeatDue;
    }
    ASSERT_TRUE(found);
    ASSERT_TRUE(WaitUntil([this] { return Run().State() == kRepeatAsked && StationsQuiet(); }));
    const size_t asked = heard_.size();
    EXPECT_EQ(HeardOn("Voice1").back(), "nr?");
    ASSERT_TRUE(WaitUntil([&] { return heard_.size() > asked; }, 3));
    const double gap =
        static_cast<double>(heard_.back().frame - heard_[asked - 1].frame) / kSampleRate;
    EXPECT_EQ(heard_.back().text, "nr?");
    EXPECT_GT(gap, 1.2);
    ASSERT_TRUE(WaitForQuiet());
    Key(KeyCode::F2);  // the report again
    EXPECT_EQ(HeardOn("Helper1").back(), "5nn TT1");
    EXPECT_EQ(Run().State(), kReportSent);
    EXPECT_TRUE(WaitUntil([this] { return Run().State() == kExchangeIn; }));
}

// The pile-up dries up after a logged contact with a chance of 50 in 1000, or 400 with a
// second radio; when it has, and nobody is left calling, the TU ends in the idle state
// with the hint to call CQ.
TEST_F(RunLoopTest, ADryPileUpLeavesTheOperatorIdleWithAHint) {
    SetupValues v = Setup(kWPX);
    v.Contestants = 0;  // one station
    v.SO2REnabled = 1;
    v.Duration = 2;
    Start(v);
    EXPECT_EQ(Run().NoNewCallersThreshold(), 400);
    for (int contact = 0; contact < 12; ++contact) {
        std::string call;
        ASSERT_TRUE(CallCqAndAnswer(&call));
        ASSERT_TRUE(WaitUntil([this] { return Run().State() == kExchangeIn && StationsQuiet(); }));
        CopyTheExchange(kClassWPX, call);
        heard_.clear();
        Press('+');
        if (Run().State() == kIdle) break;
        ASSERT_TRUE(WaitForQuiet());
    }
    EXPECT_EQ(Run().State(), kIdle);
    EXPECT_EQ(View().hint, "No callers, press F1 to send CQ");
}

// A contact on the second radio counts in the score line at once, so that a run whose last
// contacts were there ends with them in its score.
TEST_F(RunLoopTest, ASecondRadioContactUpdatesTheScoreLine) {
    SetupValues v = Setup(kWPX);
    v.SO2REnabled = 1;
    Start(v);
    Key(KeyCode::F4);  // the operator calls the station heard on the second radio
    Wait(1);
    Key(KeyCode::Enter);  // and logs it, without ESM, with nothing copied
    ASSERT_EQ(View().log.size(), 1u);
    EXPECT_TRUE(View().log[0].starts_with("S  1")) << View().log[0];
    EXPECT_TRUE(View().scoreLine.starts_with("0/1 (0%), Score: -5, ")) << View().scoreLine;
    EXPECT_EQ(Run().Score(), -5);
}

// After the clock reaches 00:00 no key, tick or end step changes anything; the best score
// is compared every second and the league-table button offered only for runs of five
// minutes or more, with the option checked and a higher score.
TEST_F(RunLoopTest, AfterTheEndNothingMovesAndTheLeagueTableIsOffered) {
    SetupValues v = Setup(kWPX);
    v.LeagueTable = 1;
    v.BestScores[9] = -5;  // WPX's slot 10
    Start(v);
    Key(KeyCode::F1);
    ASSERT_TRUE(WaitUntil([this] { return Run().Ended(); }, 65));
    EXPECT_EQ(View().clockText, "00:00");
    EXPECT_FALSE(View().leagueTableVisible);  // one minute is too short
    const int comparisons = View().comparisons;
    ASSERT_TRUE(WaitForQuiet());
    const size_t before = heard_.size();
    const int state = Run().State();
    Key(KeyCode::F1);
    Key(KeyCode::Insert);
    Press('+');
    Key(KeyCode::Enter);
    Wait(3);
    EXPECT_EQ(Run().State(), state);
    EXPECT_TRUE(HeardOn("Helper1", before).empty());
    EXPECT_TRUE(CallsHeard(before).empty());
    EXPECT_GE(View().comparisons, comparisons + 2);

    v.Duration = 4;  // five minutes, quiet ones: the CQ is cut short and nobody calls
    Start(v);
    Key(KeyCode::F1);
    Press(TypedChar::Escape);
    ASSERT_TRUE(WaitUntil([this] { return Run().Ended(); }, 305));
    EXPECT_TRUE(View().leagueTableVisible);
    EXPECT_EQ(View().leagueTableCaption, "New highest score - update the League Table ?");
    EXPECT_TRUE(View().lastComparisonHigher);
}

// Leaving the page for a drill keeps the pile-up but nothing reaches the run any more;
// coming back starts afresh.
TEST_F(RunLoopTest, LateEventsAfterLeavingReachNothing) {
    Start(Setup(kWPX));
    ASSERT_TRUE(CallCq());
    TypeCall(CallsHeard().front());
    Run().Stop(t_, false);
    EXPECT_FALSE(Run().Running());
    EXPECT_FALSE(View().clockVisible);
    ASSERT_NE(Run().Manager(), nullptr);
    const size_t before = heard_.size();
    Key(KeyCode::Insert);
    Press('+');
    Wait(10);
    EXPECT_TRUE(HeardOn("Helper1", before).empty());
    EXPECT_TRUE(View().log.empty());
    Start(Setup(kWPX));
    EXPECT_EQ(Run().State(), kIdle);
    EXPECT_EQ(Run().Station().QsoCounter, 1);
    Run().Stop(t_, true);
    EXPECT_EQ(Run().Manager(), nullptr);
}

TEST_F(RunLoopTest, CarriedStateIsKeptFromRunToRunAndCanBePutBack) {
    SetupValues v = Setup(kWPX);
    v.DQRM = 1;
    Start(v);
    Key(KeyCode::F1);
    Wait(3);
    const CarriedRunState carried = Run().Carried();
    EXPECT_EQ(carried.esmStage, 1);
    EXPECT_GE(carried.dqrmCountdown, 20);
    EXPECT_EQ(carried.pool, *StationData().Pool);
    Start(v);
    EXPECT_EQ(Run().EsmStage(), 1);
    CarriedRunState other = carried;
    other.esmStage = 0;
    other.pool.resize(10);
    Run().RestoreCarried(other);
    EXPECT_EQ(Run().EsmStage(), 0);
    EXPECT_EQ(StationData().Pool->size(), 10u);
}

// ---- the keys ----

// Neither a number nor a character passes for a key, nor a key for a character.
static_assert(!std::is_convertible_v<TypedChar, KeyCode> &&
              !std::is_convertible_v<KeyCode, TypedChar> && !std::is_convertible_v<int, KeyCode> &&
              !std::is_convertible_v<char, TypedChar>);
static_assert(
    !std::is_invocable_v<decltype(&RunLoop::KeyDown), RunLoop&, uint64_t, TypedChar, bool>);
static_assert(!std::is_invocable_v<decltype(&RunLoop::KeyPress), RunLoop&, uint64_t, KeyCode>);

// Keys and typed characters share their numbers ("p" is 112, F1's code; "-" 45, Insert's),
// but only the "+" character is a key of the table.
TEST(OperatorKeys, KeysAreLookedUpInTheTableInForceAndCharactersOnlyAsPlus) {
    const KeyTable& table = *BuiltInKeyTable(kClassCQWW);
    struct Case {
        std::optional<KeyCode> key;
        std::optional<char> character;
        int action;
        const char* keyTemplate;
    } cases[] = {
        {KeyCode::Enter, {}, 9, ""},
        {KeyCode::Plus, {}, 10, "TU %m"},
        {KeyCode::Insert, {}, 8, "%c 5nn %z"},
        {KeyCode::F1, {}, 1, "CQ Test %M"},
        {KeyCode::F2, {}, 2, "5nn %z"},
        {KeyCode::F12, {}, 0, ""},
        {KeyCode{'A'}, {}, 0, ""},
        {KeyCode::Space, {}, 0, ""},
        {{}, '+', 10, "TU %m"},
        {{}, 'p', 0, ""},
        {{}, 'q', 0, ""},
        {{}, '{', 0, ""},
        {{}, '-', 0, ""},
        {{}, '\r', 0, ""},
    };
    for (const Case& c : cases) {
        const KeyLookup lookup =
            c.key ? LookUpKey(table, *c.key) : LookUpCharacter(table, Typed(*c.character));
        SCOPED_TRACE(c.key ? NumberOf(*c.key) : *c.character);
        EXPECT_EQ(lookup.action, c.action);
        EXPECT_EQ(lookup.keyTemplate, c.keyTemplate);
    }
}

TEST_F(RunLoopTest, TypingSpaceClearingAndTheHints) {
    RunSetup setup;
    setup.values = Setup(kSS);
    setup.keys = *BuiltInKeyTable(kClassARRLSS);
    setup.keys[11].Action = kActionSendCQ;  // F12 clears whatever its record says
    Start(setup);
    const size_t before = heard_.size();
    Type("W1AW");
    EXPECT_EQ(View().EntryText(kCallsignEdit), "W1AW");
    EXPECT_EQ(View().hint, "Press Insert to send reply");
    EXPECT_EQ(Run().Station().HisCall, "W1AW");
    EXPECT_FALSE(Key(KeyCode::F9));  // unassigned, typed normally
    EXPECT_FALSE(Press(' '));
    EXPECT_EQ(View().focus, kReportEdit);
    EXPECT_EQ(View().hint, "Press the Spacebar to move to the Precedence field");
    Type("1A2");  // the serial number field takes digits only
    EXPECT_EQ(View().EntryText(kReportEdit), "12");
    EXPECT_EQ(View().hint, "Press + to log completed QSO");
    for (int field : {kIOTAEdit, kNameEdit, kMemberEdit, kCallsignEdit}) {
        Press(' ');
        EXPECT_EQ(View().focus, field);
    }
    View().SetEntryText(kReportEdit, "");
    EXPECT_FALSE(Press('+'));
    EXPECT_EQ(View().hint, "Report Field Empty");
    EXPECT_TRUE(Key(KeyCode::F12));
    EXPECT_EQ(View().EntryText(kCallsignEdit), "");
    EXPECT_EQ(View().hint, "Press the Spacebar to move to the Serial Number field");
    Type("K6XX");
    EXPECT_TRUE(Key(KeyCode::W, true));  // Alt+W
    EXPECT_EQ(View().EntryText(kCallsignEdit), "");
    EXPECT_TRUE(HeardOn("Helper1", before).empty());
    Run().ButtonClick(t_, 0);
    EXPECT_EQ(HeardOn("Helper1").back(), "CQ SS DQ9XJW");
}

// With ESM, Enter alone: CQ on an empty callsign field, then the callsign-and-report
// message (moving to the report field), then "nr?" while the exchange is incomplete, and the
// "+" message once it is complete.
TEST_F(RunLoopTest, EnterSendsMessages) {
    SetupValues v = Setup(kCQWW);
    v.ESM = 1;
    v.ESMJump = 1;
    Start(v);
    Key(KeyCode::Enter);
    Press(TypedChar::Enter);
    EXPECT_EQ(HeardOn("Helper1").back(), "CQ Test DQ9XJW");
    EXPECT_EQ(Run().EsmStage(), 1);
    ASSERT_TRUE(WaitUntil([this] { return Run().State() == kPileUp; }));
    ASSERT_TRUE(WaitForQuiet());
    const std::string call = CallsHeard().front();
    TypeCall(call);
    Key(KeyCode::Enter);
    Press(TypedChar::Enter);
    EXPECT_TRUE(HeardOn("Helper1").back().starts_with(call + " 5nn ")) << HeardOn("Helper1").back();
    EXPECT_EQ(View().focus, kReportEdit);
    EXPECT_EQ(Run().EsmStage(), 2);
    ASSERT_TRUE(WaitUntil([this] { return Run().State() == kExchangeIn && StationsQuiet(); }));
    Key(KeyCode::Enter);
    Press(TypedChar::Enter);
    EXPECT_EQ(HeardOn("Helper1").back(), "nr?");
    ASSERT_TRUE(WaitUntil([this] { return Run().State() == kExchangeIn && StationsQuiet(); }));
    CopyTheExchange(kClassCQWW, call);
    Key(KeyCode::Enter);
    Press(TypedChar::Enter);
    EXPECT_EQ(HeardOn("Helper1").back(), "TU DQ9XJW");
    ASSERT_EQ(View().log.size(), 1u);
    EXPECT_EQ(View().log[0].find('*'), std::string::npos) << View().log[0];
    EXPECT_EQ(Run().EsmStage(), 1);
}

}  // namespace
}  // namespace kestrix
