/*
 * Tests the Sweepstakes contest against a three-member roster that SetUp loads before each test.
 * The tests draw stations and check that their section and check come from the roster. They build
 * the exchange and log lines for caller and runner contacts, and confirm that a logged call leaves
 * the pool. They also load the operator's own station from the roster or make one up, edit it
 * through the parameter edits, and map keys to actions and the exchange filter. Identity sets
 * fixed station values, so each expected line can be written out in full.
 */
#include "sim/contest_arrl_ss.h"

#include <gtest/gtest.h>

#include "refdata/contest_utilities.h"
#include "sim/message_templates.h"
#include "sim/sim_fixture.h"

namespace kestrix {
namespace {

class SweepstakesTest : public testing::SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        // Each roster line holds callsign, section, a third column and a check. The later test
        // reads section CT and check 07 from the first line.
        ContestUtilities().ARRLSS.LoadFromLines({"W1AW,CT,X,07", "K6XX,SCV,X,72", "VE3KP,ONE,X,88"});
    }

    // A station with a known identity.
    void Identity(TTrainerARRL_SSContest& s) {
        s.Callsign = "K6XX";
        s.SerialNumber = 23;
        s.Precedence = "A";
        s.Check = "72";
        s.Section = "SCV";
        s.Speed = 28;
    }
};

TEST_F(SweepstakesTest, StationsAreRosterMembersWithTheirExchange) {
    TTrainerARRL_SSContest s{RunParameters{}};
    for (int i = 0; i < 30; ++i) {
        s.DrawStation();
        const TARRLSSCWMember* m = ContestUtilities().FindARRLSSMember(s.Callsign);
        ASSERT_NE(m, nullptr) << s.Callsign;
        EXPECT_EQ(s.Section, m->Section);
        EXPECT_EQ(s.Check, m->Check);
        // The precedence must be one of the six letters in the string.
        EXPECT_NE(std::string("QABUMS").find(s.Precedence), std::string::npos);
    }
    Identity(s);
    std::string exchange;
    StationSettings settings;
    s.FormatExchange(settings, "ignored", exchange);
    // The exchange runs serial, precedence, callsign, check, section, whatever the settings or the
    // second argument hold.
    EXPECT_EQ(exchange, "23 A K6XX 72 SCV");

    ContestUtilities().ARRLSS.LoadFromLines({});  // no roster: a plausible exchange all the same
    s.DrawStation();
    EXPECT_FALSE(s.Section.empty());
    EXPECT_EQ(s.Check.size(), 2u);
}

TEST_F(SweepstakesTest, CallerLogLines) {
    TTrainerARRL_SSContest s{RunParameters{}};
    struct Case {
        EntryFields entry;
        int right;
        const char* line;
    };
    // A wrong line starts with '*', and each wrong field shows what was copied followed by the
    // station's value in parentheses. The section is compared with case, so "scv" counts wrong.
    // Field padding differs between right and wrong lines.
    const Case cases[] = {
        {{"K6XX", "23", "A", "72", "SCV"}, 1,
         "\t13:07\tK6XX             \t23 \tA \t72 \tSCV \t28 WPM"},
        {{"K6XX", "32", "A", "72", "SCV"}, 0,
         "*\t13:07\tK6XX             \t32 (23)      \tA \t72 \tSCV \t28 WPM"},
        {{"K6XY", "23", "B", "27", "scv"}, 0,
         "*\t13:07\tK6XX (K6XY)      \t23           \tA (B) \t72 (27) \tSCV (scv) \t28 WPM"},
    };
    for (const Case& c : cases) {
        // Identity is reset before each case, so every line compares against the same known
        // values.
        Identity(s);
        s.CopyEntry(c.entry);
        std::string line;
        EXPECT_EQ(s.CheckCallerQso(c.entry, line), c.right);
        EXPECT_EQ(line, c.line);
    }
}

TEST_F(SweepstakesTest, LoggingRemovesTheCallFromThePool) {
    TTrainerARRL_SSContest s{RunParameters{}};
    // Logging removes the pool entry at PoolIndex. The fixture's pool shrinks to five, and the
    // following call moves up into slot 2.
    s.PoolIndex = 2;
    s.PoolCall = "DL1AA";
    std::string line;
    s.CheckCallerQso({}, line);
    EXPECT_EQ(StationData().Pool->size(), 5u);
    EXPECT_EQ((*StationData().Pool)[2], "JA1ZZ");
}

TEST_F(SweepstakesTest, OperatorsStationFromTheRosterOrMadeUp) {
    TTrainerARRL_SSContest s{RunParameters{}};
    StationSettings settings;
    settings.QsoCounter = 4;
    // Without a callsign the load does nothing, so ParametersLoaded stays false.
    s.LoadMyStation(settings, nullptr);  // no callsign: nothing happens
    EXPECT_FALSE(settings.ParametersLoaded);

    settings.MyCallsign = "W1AW";
    s.LoadMyStation(settings, nullptr);
    EXPECT_TRUE(settings.ParametersLoaded);
    EXPECT_NE(s.MyEntry, nullptr);
    EXPECT_EQ(settings.ExchangeParameters[1], "CT");
    // The roster check "07" is stored as the integer 7 in the settings but keeps its leading zero
    // as text. QsoCounter 4 becomes the three-digit serial "004".
    EXPECT_EQ(settings.MyCheck, 7);
    EXPECT_EQ(s.MyCheck, "07");
    EXPECT_EQ(s.MySerialText, "004");
    EXPECT_EQ(settings.ExchangeParameters[5], s.MyPrecedence);
    EXPECT_EQ(settings.MyZone, 5);

    settings.MyCallsign = "N5DX";
    s.LoadMyStation(settings, nullptr);
    EXPECT_EQ(s.MyEntry, nullptr);
    EXPECT_EQ(s.MyCall, "N5DX");
    EXPECT_EQ(settings.ExchangeParameters[1], s.MySection);
    // A callsign missing from the roster gets a made-up section for its call area (5 here) and a
    // check no greater than 99.
    EXPECT_FALSE(s.MySection.empty());  // a section of call area 5
    EXPECT_LE(settings.MyCheck, 99);

    ParameterEdits edits;
    settings.MyCheck = 7;
    s.ShowMyStation(edits, settings);
    EXPECT_EQ(edits.MySecondParamEdit, "07");
    edits = {"B", "7X", "STX"};
    // The edits hold precedence, check and section. An invalid check makes the read fail with a
    // single notice and leaves MyCheck as it was.
    EXPECT_FALSE(s.ReadMyStation(edits, settings));
    EXPECT_EQ(settings.MyCheck, 7);
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].text, "'7X' is not a valid integer value");
    edits.MySecondParamEdit = "85";
    EXPECT_TRUE(s.ReadMyStation(edits, settings));
    EXPECT_EQ(settings.MyCheck, 85);
    // A valid read stores the precedence in parameter 5 and the section in parameter 1.
    EXPECT_EQ(settings.ExchangeParameters[5], "B");
    EXPECT_EQ(settings.ExchangeParameters[1], "STX");
}

// The runner of the second radio, loaded as the interference generator loads it: a check
// below 10 is sent with its leading zero, and what was heard is what counts as right.
TEST_F(SweepstakesTest, RunnerLogLines) {
    TTrainerARRL_SSContest s{RunParameters{}};
    StationSettings runner;
    runner.MyCallsign = "W1AW";
    runner.QsoCounter = 14;
    s.LoadMyStation(runner, nullptr);
    s.MyPrecedence = "U";
    s.Speed = 30;
    std::string sent;
    // The %h macro expands to the check text, with its leading zero kept.
    ExpandMacro(s, runner, "%h", sent);
    EXPECT_EQ(sent, "07");

    std::string line;
    EXPECT_EQ(s.CheckRunnerQso({"W1AW", "14", "U", "07", "CT"}, line), 1);
    // A runner line shows the operator's own values, with serial 14 written as 014.
    EXPECT_EQ(line, "\t13:07\tW1AW            \t014\tU\t07\tCT\t30 WPM");
    EXPECT_EQ(s.CheckRunnerQso({"W1AW", "41x", "U", "7", "CT"}, line), 0);
    // Unlike a caller line, a wrong runner field shows the operator's value first and what was
    // heard in parentheses. "41x" is read as 41, and "7" differs from "07" because the check is
    // compared as text.
    EXPECT_EQ(line, "*\t13:07\tW1AW            \t014 (041)   \tU\t07 (7)\tCT\t30 WPM");
    // QsoCount rises for each runner contact, right or wrong.
    EXPECT_EQ(s.QsoCount, 2);
}

TEST_F(SweepstakesTest, KeysAndExchangeFilter) {
    TTrainerARRL_SSContest s;
    std::string keyTemplate = "unchanged";
    // Enter logs the contact and clears the template. Insert sets the full exchange template. Any
    // other key returns 0 and leaves the template untouched.
    EXPECT_EQ(s.GetKeyMessage(KeyCode::Enter, keyTemplate), kActionLogQso);
    EXPECT_EQ(keyTemplate, "");
    EXPECT_EQ(s.GetKeyMessage(KeyCode::Insert, keyTemplate), kActionSendCallNumberReport);
    EXPECT_EQ(keyTemplate, "%c %n %d %m %h %s");
    keyTemplate = "unchanged";
    EXPECT_EQ(s.GetKeyMessage(KeyCode{65}, keyTemplate), 0);
    EXPECT_EQ(keyTemplate, "unchanged");
    EXPECT_EQ(s.GetCQKeyName(), "F1");
    // The filter passes digits, space and backspace, and swallows letters and '/' by setting the
    // key to '\0'.
    for (auto [in, out] : {std::pair{'7', '7'}, {'A', '\0'}, {'/', '\0'}, {' ', ' '}, {'\b', '\b'}}) {
        char key = in;
        s.FilterExchangeKey(key);
        EXPECT_EQ(key, out) << in;
    }
}

}  // namespace
}  // namespace kestrix
