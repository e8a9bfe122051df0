#include "sim/expected_entry.h"

#include <gtest/gtest.h>

#include "refdata/contest_utilities.h"
#include "sim/contest_factory.h"
#include "sim/message_templates.h"
#include "sim/sim_fixture.h"

namespace kestrix {
namespace {

// Stations of every contest, drawn from a small world with rosters and island references.
class ExpectedEntryTest : public testing::RosterFixture {
protected:
    void SetUp() override {
        RosterFixture::SetUp();
        std::vector<std::string> countries = CountryLines();
        // Japan's islands, so that IOTA stations send references.
        countries.back() = "    JA,JH,JR: AS007,AS117,AS200;";
        StationData().Countries->LoadFromLines(countries);
        TContestUtilities& rosters = ContestUtilities();
        // A suffix letter that no cut digit can be mistaken for, and a number ending in 0.
        rosters.SKCC.LoadFromLines({"header", "1234C,K8SK,JOHN,BOSTON,MA",
                                    "250,W9SK,PAT,CHICAGO,IL", "9001,K2SK,BOB [SK],TROY,NY"});
        rosters.ARRLSS.LoadFromLines({"W1AW,CT,A,07", "K6XX,SCV,B,72", "N5DX,NTX,X,65"});
    }
};

// A perfect operator's copy of what a caller keyed passes the caller's log check, in every
// contest, with plain, cut and random cut numbers, and whether or not the reply names the
// station (as it does when the callsign was copied wrong).
TEST_F(ExpectedEntryTest, CallersCopiedFromTheirExchangeAreLoggedRight) {
    const CallsignPool pool = *StationData().Pool;
    for (int classNumber = 0; classNumber < kContestCount; ++classNumber) {
        for (int cut = 0; cut <= 2; ++cut) {
            RunParameters parameters;
            parameters.CutNumbers = cut;
            auto station = CreateTrainerContest(classNumber, &parameters);
            for (int draw = 0; draw < 30; ++draw) {
                *StationData().Pool = pool;  // logging takes the call out of it
                ASSERT_GT(station->DrawStation(), 0) << "class " << classNumber << " draw " << draw;
                StationSettings settings;
                std::string exchange;
                station->FormatExchange(settings, "", exchange);
                const std::string call = station->Callsign;
                for (const std::string& keyed :
                     {exchange, "de " + call + " " + exchange, call + " " + exchange}) {
                    const StationReply reply = SplitReply(classNumber, keyed);
                    EXPECT_EQ(reply.callsign, keyed == exchange ? "" : call) << keyed;
                    const EntryFields entry = ExpectedEntry(classNumber, call, reply.exchange, cut);
                    station->CopyEntry(entry);
                    std::string line;
                    EXPECT_EQ(station->CheckCallerQso(entry, line), 1)
                        << "class " << classNumber << " cut " << cut << ": \"" << keyed
                        << "\" gives " << line;
                }
            }
        }
    }
}

// The second radio's runner sends its exchange with the operator's callsign in front, from
// its key templates; what follows the callsign is copied the same way.
TEST_F(ExpectedEntryTest, RunnersCopiedFromTheirExchangeAreLoggedRight) {
    const CallsignPool pool = *StationData().Pool;
    for (int classNumber = 0; classNumber < kContestCount; ++classNumber) {
        if (classNumber == kClassVHF) continue;
        RunParameters parameters;
        auto host = CreateTrainerContest(classNumber, &parameters);
        for (int draw = 0; draw < 20; ++draw) {
            *StationData().Pool = pool;
            StationSettings runner;
            runner.MyCallsign = pool[static_cast<size_t>(draw) % pool.size()];
            runner.HisCall = "DQ9XJW";
            runner.QsoCounter = 3 + 41 * draw;
            host->LoadMyStation(runner, nullptr);
            std::string keyTemplate, keyed;
            host->GetKeyMessage(KeyCode::Insert, keyTemplate);  // Insert: the runner's exchange
            ExpandMacro(*host, runner, keyTemplate, keyed);
            ASSERT_TRUE(keyed.starts_with("DQ9XJW ")) << keyed;
            const EntryFields entry =
                ExpectedEntry(classNumber, runner.MyCallsign, keyed.substr(7), 0);
            std::string line;
            EXPECT_EQ(host->CheckRunnerQso(entry, line), 1)
                << "class " << classNumber << ": \"" << keyed << "\" gives " << line;
        }
    }
}

TEST(ExpectedEntry, ReadsCutDigitsAndSuffixes) {
    EXPECT_EQ(ExpectedEntry(kClassWPX, "k1abc", "5nn TT7", 0).ReportEdit, "7");
    EXPECT_EQ(ExpectedEntry(kClassWPX, "k1abc", "5nn ANT", 1).CallsignEdit, "K1ABC");
    EXPECT_EQ(ExpectedEntry(kClassWPX, "K1ABC", "5nn ANT", 1).ReportEdit, "190");
    EXPECT_EQ(ExpectedEntry(kClassSKCC, "K1ABC", "579 MA JOHN A234T", 0).MemberEdit, "1234T");
    EXPECT_EQ(ExpectedEntry(kClassSKCC, "K1ABC", "579 MA JOHN A23T", 1).MemberEdit, "1230");
    EXPECT_EQ(ExpectedEntry(kClassSKCC, "K1ABC", "579 MA JOHN A234C", 1).MemberEdit, "1234C");
    const EntryFields ss = ExpectedEntry(kClassARRLSS, "W1AW", "AT A W1AW 07 CT", 1);
    EXPECT_EQ(ss.ReportEdit, "10");
    EXPECT_EQ(ss.IOTAEdit, "A");  // the precedence is no cut digit
    EXPECT_EQ(ss.NameEdit, "07");
    EXPECT_EQ(ExpectedEntry(kClassNAQP, "K6NP", "MARY ANN OR", 0).ReportEdit, "MARY ANN");
    EXPECT_EQ(SplitReply(kClassIOTA, "JA1ZZ 5nn 123").callsign, "JA1ZZ");
    EXPECT_EQ(SplitReply(kClassIOTA, "5nn 123 AS007").callsign, "");
    EXPECT_EQ(SplitReply(kClassARRLFD, "2A CT").callsign, "");
}

}  // namespace
}  // namespace kestrix
