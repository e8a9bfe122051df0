/*
 * Tests the rules of the nine contests other than Sweepstakes. Rosters come from RosterFixture,
 * plus a two-member SKCC roster loaded in SetUp. Known fills every field that checking reads, so
 * each class's run log line for a caller or runner entry can be written out exactly. Further tests
 * cover drawing and formatting exchanges, caching each exchange per drawn station, and cut
 * numbers. They also cover Field Day sections by call area and its stored operator values, IOTA
 * references, VHF locators, the European pool filter, rosters without usable members, the
 * operator's own exchange, number ranges for non-members, validation of the CWOps member number,
 * and the number key filter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/settings_store.h"
#include "refdata/contest_utilities.h"
#include "refdata/text.h"
#include "sim/arrl_tables.h"
#include "sim/contest_arrl_fd.h"
#include "sim/contest_cwops.h"
#include "sim/contest_factory.h"
#include "sim/contest_iota.h"
#include "sim/contest_naqp.h"
#include "sim/contest_skcc.h"
#include "sim/contest_vhf.h"
#include "sim/field_day_values.h"
#include "sim/sim_fixture.h"

namespace kestrix {
namespace {

// The nine contests besides Sweepstakes, with small rosters.
class ContestRulesTest : public testing::RosterFixture {
protected:
    void SetUp() override {
        RosterFixture::SetUp();
        // The SKCC roster starts with a header line; each member line holds number, callsign,
        // name, city and state.
        ContestUtilities().SKCC.LoadFromLines(
            {"header", "1234T,K8SK,JOHN,BOSTON,MA", "9001,W9SK,PAT,CHICAGO,IL"});
    }

    // CutNumbers is the only option set here; Parameters(2) is used wherever exchanges should vary
    // between draws.
    static RunParameters Parameters(int cutNumbers = 0) {
        RunParameters p;
        p.CutNumbers = cutNumbers;
        return p;
    }

    // FormatExchange gets default settings and an empty second argument, so the text depends only
    // on the drawn station.
    static std::string Exchange(TTrainerContest& station) {
        StationSettings settings;
        std::string exchange;
        station.FormatExchange(settings, "", exchange);
        return exchange;
    }
};

// A station and a runner with known values in every field the rules read.
std::unique_ptr<TTrainerContest> Known(int classNumber) {
    // The contest is created with null parameters, and every field is then overwritten.
    auto s = CreateTrainerContest(classNumber, nullptr);
    // PoolCall matches the callsign, so logging removes this call from the pool.
    s->Callsign = s->PoolCall = "K1ABC";
    s->Speed = 28;
    s->SerialNumber = 7;
    s->Zone = 5;
    s->StationClass = "2A";
    s->Section = "CT";
    s->Name = "JOHN";
    s->Number = "1234";
    s->Location = "MA";
    s->Reference = "AS007";
    // The My fields are what runner contacts compare against, so caller and runner cases can share
    // one station.
    s->MyCall = "W9XYZ";
    s->MySerialText = "014";
    s->MyZoneText = "4";
    s->MyClass = "1D";
    s->MySection = "WI";
    s->MyName = "ANN";
    s->MyNumber = "77";
    s->MyLocation = "IL";
    s->ReportText = "579";
    // Only SKCC and VHF stations carry the extra SentReport and SentSerial fields. The SKCC number
    // gets a letter suffix, and the VHF location is replaced by a locator.
    if (auto* skcc = dynamic_cast<TTrainerSKCCContest*>(s.get())) {
        skcc->SentReport = 579;
        skcc->Number = "1234T";
    }
    if (auto* vhf = dynamic_cast<TTrainerVHFContest*>(s.get())) {
        vhf->SentReport = 559;
        vhf->SentSerial = 42;
        vhf->Location = "JN49JJ";
    }
    return s;
}

TEST_F(ContestRulesTest, RunLogLines) {
    struct Case {
        int classNumber;
        bool runner;
        std::vector<std::string> fields;  // entry fields 1 to 5; missing ones are empty
        int right;
        const char* line;
        std::function<void(TTrainerContest&)> tweak = nullptr;
    };
    // noReference clears the IOTA reference. A two-character entry then counts as right, and the
    // line shows ----- where the reference would be.
    const auto noReference = [](TTrainerContest& s) { s.Reference.clear(); };
    // clang-format off
    const Case cases[] = {
        {kClassARRLFD, false, {"K1ABC", "2A", "CT"}, 1, "\t13:07\tK1ABC            \t2A \tCT \t28 WPM"},
        {kClassARRLFD, false, {"K1ABD", "2A", "ct"}, 0,
         "*\t13:07\tK1ABD (K1ABC)    \t2A \tct (CT) \t28 WPM"},
        {kClassARRLFD, true, {"W9XYZ", "1D", "WI"}, 1, "\t13:07\tW9XYZ           \t1D\tWI\t28 WPM"},
        {kClassARRLFD, true, {"W9XYZ", "1E", "WI"}, 0, "*\t13:07\tW9XYZ           \t1E (1D)\tWI\t28 WPM"},

        {kClassCQWW, false, {"K1ABC", "5"}, 1, "\t13:07\tK1ABC            \t5   \t\t28 WPM"},
        {kClassCQWW, false, {"K1ABC", "14"}, 0, "*\t13:07\tK1ABC            \t14 (5) \t\t28 WPM"},
        {kClassCQWW, true, {"W9XYZ", "04"}, 1, "\t13:07\tW9XYZ           \t4  \t\t28 WPM"},
        {kClassCQWW, true, {"W9XY", "4"}, 0, "*\t13:07\tW9XY (W9XYZ)    \t4\t\t28 WPM"},

        {kClassCWOps, false, {"K1ABC", "JOHN", "1234"}, 1, "\t13:07\tK1ABC            \t JOHN\t1234\t28 WPM"},
        {kClassCWOps, false, {"K1ABC", "JON", "1234"}, 0,
         "*\t13:07\tK1ABC            \t JON(JOHN)\t1234\t28 WPM"},
        {kClassCWOps, true, {"W9XYZ", "ANN", "7"}, 0, "*\t13:07\tW9XYZ           \tANN\t7(77)\t28 WPM"},

        {kClassIOTA, false, {"K1ABC", "7", "AS007"}, 1, "\t13:07\tK1ABC            \t007\tAS007 \t28 WPM"},
        // Two characters are no reference: right for a station without one.
        {kClassIOTA, false, {"K1ABC", "7", "AS"}, 1, "\t13:07\tK1ABC            \t007\t----- \t28 WPM",
         noReference},
        {kClassIOTA, false, {"K1ABC", "8", ""}, 0,
         "*\t13:07\tK1ABC            \t8 (7) \t----- (AS007) \t\t28 WPM"},
        {kClassIOTA, true, {"W9XYZ", "14", "EU"}, 1, "\t13:07\tW9XYZ           \t014\t-----\t28 WPM"},
        {kClassIOTA, true, {"W9XYZ", "14", "EU1"}, 0,
         "*\t13:07\tW9XYZ           \t14\tEU1 (-----)\t\t28 WPM"},

        {kClassNAQCC, false, {"K1ABC", "MA", "1234"}, 1, "\t13:07\tK1ABC            \tMA \t1234 \t28 WPM"},
        {kClassNAQCC, false, {"K1ABC", "ME", "1234"}, 0,
         "*\t13:07\tK1ABC            \tME(MA) \t1234 \t28 WPM"},
        {kClassNAQCC, true, {"W9XYZ", "IL", "77"}, 1, "\t13:07\tW9XYZ           \tIL\t77\t28 WPM"},

        {kClassNAQP, false, {"K1ABC", "JOHN", "MA"}, 1,
         "\t13:07\tK1ABC            \t JOHN             \tMA               \t28 WPM"},
        {kClassNAQP, false, {"K1ABC", "JOHN", "ME"}, 0,
         "*\t13:07\tK1ABC            \t JOHN            \tME(MA)           \t28 WPM"},
        {kClassNAQP, true, {"W9XYZ", "AN", "IL"}, 0,
         "*\t13:07\tW9XYZ            \t AN(ANN)          \tIL               \t28 WPM"},

        // The name is compared without regard to case.
        {kClassSKCC, false, {"K1ABC", "579", "MA", "john", "1234T"}, 1,
         "\t13:07\tK1ABC           \t579  \tMA  \tJOHN        \t1234T\t28 WPM"},
        {kClassSKCC, false, {"K1ABC", "589", "MA", "JOHN", "1234"}, 0,
         "*\t13:07\tK1ABC           \t589 (579)  \tMA  \tJOHN        \t1234(1234T)\t28 WPM"},
        {kClassSKCC, true, {"W9XYZ", " 579", "IL", "ann", "77"}, 1,
         "\t13:07\tW9XYZ           \t579  \tIL  \tANN\t77\t28 WPM"},

        {kClassVHF, false, {"K1ABC", "559", "42", "JN49JJ"}, 1,
         "\t13:07\tK1ABC           \t559  \t42  \tJN49JJ              \t28 WPM"},
        {kClassVHF, false, {"K1ABC", "559", "24", "JN49JJ"}, 0,
         "*\t13:07\tK1ABC           \t559  \t24(42)\tJN49JJ              \t28 WPM"},

        {kClassWPX, false, {"K1ABC", "7"}, 1, "\t13:07\tK1ABC           \t007\t\t28 WPM"},
        {kClassWPX, false, {"K1ABC", "70"}, 0, "*\t13:07\tK1ABC           \t70 (7)\t\t28 WPM"},
        {kClassWPX, true, {"K1ABC", "14"}, 0, "*\t13:07\tK1ABC (W9XYZ)   \t14\t\t28 WPM"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Tracing by the expected line makes a failing case easy to find among about thirty.
        SCOPED_TRACE(c.line);
        // The pool is reset for each case because logging removes the station's call from it.
        UsePool({"K1ABC", "W9XYZ", "DL1AA"});
        auto s = Known(c.classNumber);
        if (c.tweak) c.tweak(*s);
        std::vector<std::string> f = c.fields;
        // Missing fields are padded with empty strings up to five.
        f.resize(5);
        const EntryFields entry{f[0], f[1], f[2], f[3], f[4]};
        s->CopyEntry(entry);
        std::string line;
        const size_t poolBefore = StationData().Pool->size();
        // Worked example: a CQWW caller entry of 14 against zone 5 is wrong and logged as "14
        // (5)". A runner entry of 04 against MyZoneText "4" is right and logged as "4", so a
        // runner's zone is compared as a number.
        EXPECT_EQ(c.runner ? s->CheckRunnerQso(entry, line) : s->CheckCallerQso(entry, line),
                  c.right);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(StationData().Pool->size(), poolBefore - 1);  // the logged call leaves the pool
        // QsoCount rises only on runner contacts.
        EXPECT_EQ(s->QsoCount, c.runner ? 1 : 0);
    }
}

TEST_F(ContestRulesTest, EveryClassDrawsAStationWithASendableExchange) {
    const RunParameters parameters = Parameters(2);
    for (int classNumber = 0; classNumber < kContestCount; ++classNumber) {
        SCOPED_TRACE(classNumber);
        UsePool({"K1ABC", "W9XYZ", "DL1AA", "JA1ZZ", "VE3KP", "N5DX"});  // Field Day narrows it
        auto s = CreateTrainerContest(classNumber, &parameters);
        EXPECT_EQ(s->ClassNumber(), classNumber);
        // DrawStation has to return a positive value for every class.
        EXPECT_GT(s->DrawStation(), 0);
        const std::string exchange = Exchange(*s);
        EXPECT_FALSE(exchange.empty());
        // The exchange must hold no error text, no doubled space and no trailing space.
        EXPECT_EQ(exchange.find("rror"), std::string::npos) << exchange;
        EXPECT_EQ(exchange.find("  "), std::string::npos) << exchange;
        EXPECT_NE(exchange.back(), ' ') << exchange;
    }
    // An unknown class number such as 42 creates a WPX contest.
    EXPECT_EQ(CreateTrainerContest(42, nullptr)->ClassNumber(), kClassWPX);
    // No class should raise a notice while drawing or formatting.
    EXPECT_TRUE(notices_.notices.empty());
}

TEST_F(ContestRulesTest, ExchangeIsFormedOncePerDrawnStation) {
    // Cut numbers chosen at random per number: only the cache makes a repeat the same text.
    const RunParameters parameters = Parameters(2);
    for (int classNumber : {kClassCWOps, kClassNAQCC, kClassNAQP, kClassSKCC, kClassVHF}) {
        SCOPED_TRACE(classNumber);
        auto s = CreateTrainerContest(classNumber, &parameters);
        std::set<std::string> seen;
        for (int draw = 0; draw < 20; ++draw) {
            s->DrawStation();
            const std::string first = Exchange(*s);
            // Formatting twice more must return the cached text rather than recutting its numbers.
            EXPECT_EQ(Exchange(*s), first);
            EXPECT_EQ(Exchange(*s), first);
            seen.insert(first);
        }
        // More than one distinct exchange over 20 draws shows that the cache is rebuilt for each
        // new station.
        EXPECT_GT(seen.size(), 1u);  // and formed anew for the next station
    }
}

TEST_F(ContestRulesTest, SkccNumberKeepsItsLetterSuffix) {
    ContestUtilities().SKCC.LoadFromLines({"header", "1234T,K8SK,JOHN,BOSTON,MA"});
    // With cut numbers set to 1, the member number's leading 1 is sent as A while its T suffix
    // stays. Without cuts the number is sent unchanged.
    TTrainerSKCCContest cut{Parameters(1)};
    cut.DrawStation();
    EXPECT_EQ(cut.Callsign, "K8SK");
    EXPECT_EQ(Exchange(cut), Printf("%d MA JOHN A234T", cut.SentReport));
    TTrainerSKCCContest plain{Parameters(0)};
    plain.DrawStation();
    EXPECT_EQ(Exchange(plain), Printf("%d MA JOHN 1234T", plain.SentReport));
    const int r = plain.SentReport;
    // The drawn report must fall within one of four bands of values.
    EXPECT_TRUE((r >= 229 && r <= 259) || (r >= 329 && r <= 359) || (r >= 449 && r <= 499) ||
                (r >= 549 && r <= 599))
        << r;
}

TEST_F(ContestRulesTest, FieldDaySectionsByCallArea) {
    UsePool({"VE3KP", "W1AW", "DL1AA", "JA1ZZ"});
    // Constructing the contest narrows the pool to two calls and writes "Short Test.Txt" into the
    // fixture folder.
    TTrainerARRL_FDContest s{Parameters()};
    EXPECT_EQ(*StationData().Pool, (CallsignPool{"VE3KP", "W1AW"}));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Short Test.Txt"));
    const auto& area1 = kARRLSections[1];
    for (int i = 0; i < 40; ++i) {
        s.DrawStation();
        SCOPED_TRACE(s.Callsign + " " + s.Section);
        ASSERT_FALSE(s.Section.empty());
        // A Canadian call takes a Canadian section; the other call takes a section of call area 1.
        if (s.Callsign == "VE3KP")
            EXPECT_NE(std::find(kCanadianSections.begin(), kCanadianSections.end(), s.Section),
                      kCanadianSections.end());
        else
            EXPECT_NE(std::find(area1.begin(), area1.end(), s.Section), area1.end());
        // The Field Day exchange is the class, a space, then the section.
        EXPECT_EQ(Exchange(s), s.StationClass + " " + s.Section);
    }
}

TEST_F(ContestRulesTest, FieldDayOperatorFromTheStoreOrDrawn) {
    TTrainerARRL_FDContest s;
    StationSettings settings;
    settings.ContestClass = kClassARRLFD;
    settings.MyCallsign = "VE3KP";
    MemorySettingsStore store;
    // With an empty store, the class and section are drawn. Parameter 4 holds the class and
    // parameter 1 holds "class section".
    s.LoadMyStation(settings, &store);  // nothing stored: drawn
    EXPECT_FALSE(s.MyClass.empty());
    EXPECT_EQ(settings.ExchangeParameters[4], s.MyClass);
    EXPECT_EQ(settings.ExchangeParameters[1], s.MyClass + " " + s.MySection);

    // The edits hold class, section and an unused third field.
    ParameterEdits edits{"3A", "ON", ""};
    EXPECT_TRUE(s.ReadMyStation(edits, settings));
    SaveFieldDayValues(settings, store);
    // Parameters are cleared before the reload, so the values can only come from the store.
    settings.ExchangeParameters = {};
    s.LoadMyStation(settings, &store);
    EXPECT_EQ(s.MyClass, "3A");
    EXPECT_EQ(s.MySection, "ON");
    EXPECT_EQ(settings.ExchangeParameters[1], "3A ON");
    edits = {};
    s.ShowMyStation(edits, settings);
    EXPECT_EQ(edits.MyFirstParamEdit, "3A");
    EXPECT_EQ(edits.MySecondParamEdit, "ON");

    // A record of another contest without a class (the second radio's) still gets one.
    StationSettings runner;
    runner.MyCallsign = "W1AW";
    // A null store is accepted and still gives a non-empty report.
    s.LoadMyStation(runner, nullptr);
    EXPECT_FALSE(runner.ExchangeParameters[1].empty());
}

TEST_F(ContestRulesTest, IotaStationsOnIslandsSendTheirReference) {
    UsePool({"JA1ZZ", "ZZ9ZZ"});  // the unknown call makes the draw start again
    // The country line ends with Japan's two island references.
    StationData().Countries->LoadFromLines(
        {"Japan: 25: 45: AS: 36.4: -138.4: -9.0: JA: JA: AS007, AS077;"});
    TTrainerIOTAContest s{Parameters()};
    std::set<std::string> references;
    for (int i = 0; i < 60; ++i) {
        s.DrawStation();
        references.insert(s.Reference);
        EXPECT_EQ(s.ReportText, "AS");
        // A drawn callsign may carry a /P suffix.
        EXPECT_TRUE(s.Callsign == "JA1ZZ" || s.Callsign == "JA1ZZ/P") << s.Callsign;
        // The first seven characters of the exchange hold the part before any reference.
        const std::string serial = Exchange(s).substr(0, 7);
        EXPECT_EQ(Exchange(s), s.Reference.empty() ? serial : serial + " " + s.Reference);
    }
    // Over 60 draws, the references are none, the two full ones and each with its zero dropped.
    EXPECT_EQ(references, (std::set<std::string>{"", "AS007", "AS7", "AS077", "AS77"}));

    StationSettings settings;
    settings.MyCallsign = "JA1ZZ";
    // Loading the operator keeps the continent, AS, as the report text.
    s.LoadMyStation(settings, nullptr);
    EXPECT_NE(settings.ExchangeParameters[0], "");
    EXPECT_EQ(s.ReportText, "AS");
}

TEST_F(ContestRulesTest, VhfLocatorFromTheCountryOrKeptWhenUnknown) {
    UsePool({"DL1AA", "ZZ9ZZ"});
    TTrainerVHFContest s{Parameters()};
    // Before any draw the locator holds the IO91JK default.
    EXPECT_EQ(s.Location, "IO91JK");  // before the first station
    // Germany's position moved up to two degrees south and west.
    const auto german = [](const std::string& l) {
        return l.size() == 6 && l[0] == 'J' && (l[1] == 'N' || l[1] == 'O') &&
               (l[2] == '4' || l[2] == '5') && std::isdigit(static_cast<unsigned char>(l[3])) &&
               l[4] >= 'A' && l[4] <= 'X' && l[5] >= 'A' && l[5] <= 'X';
    };
    int unknown = 0;
    for (int i = 0; i < 40; ++i) {
        s.DrawStation();
        SCOPED_TRACE(s.Callsign + " " + s.Location);
        // The unknown callsign keeps a locator of an earlier identity: the first station's
        // default or a German one.
        unknown += s.Callsign == "ZZ9ZZ";
        // An unknown callsign keeps the locator of the identity before it, either the default or a
        // German one.
        EXPECT_TRUE(german(s.Location) || (s.Callsign == "ZZ9ZZ" && s.Location == "IO91JK"));
        // The report text is SentReport written as a decimal number.
        EXPECT_EQ(s.ReportText, std::to_string(s.SentReport));
        EXPECT_GE(s.SentSerial, 1);
        // The serial lies between 1 and 1001.
        EXPECT_LE(s.SentSerial, 1001);
    }
    EXPECT_GT(unknown, 0);

    StationSettings settings;
    settings.MyCallsign = "DL1AA";
    s.LoadMyStation(settings, nullptr);
    EXPECT_TRUE(german(settings.ExchangeParameters[10]));
    EXPECT_EQ(s.MyLocation, settings.ExchangeParameters[10]);
    // The VHF loader does not set ParametersLoaded.
    EXPECT_FALSE(settings.ParametersLoaded);

    // An empty country checker cannot place the call, so the operator's locator falls back to the
    // default.
    StationData().Countries = std::make_unique<CTYCheck>();  // no country file
    settings.ExchangeParameters[10].clear();
    s.LoadMyStation(settings, nullptr);
    EXPECT_EQ(settings.ExchangeParameters[10], "IO91JK");
}

TEST_F(ContestRulesTest, EuropeanFilterOnlyWhenAsked) {
    TTrainerVHFContest all{Parameters()};
    // Without the option, all six roster calls stay in the pool.
    EXPECT_EQ(StationData().Pool->size(), 6u);
    RunParameters european = Parameters();
    european.Options = kOptionEuropeanOnly;
    TTrainerVHFContest eu{european};
    // The European option keeps only the German call.
    EXPECT_EQ(*StationData().Pool, (CallsignPool{"DL1AA"}));
}

TEST_F(ContestRulesTest, RostersWithoutUsableMembersNeitherHangNorReadMissingEntries) {
    // Each draw keeps its pool callsign, says why once, and sends "error 1" or a made-up
    // exchange (empty start: any); the operator's own values load all the same.
    const auto check = [this](int classNumber, const char* exchangeStart) {
        SCOPED_TRACE(classNumber);
        auto s = CreateTrainerContest(classNumber, nullptr);
        // Debug lines are cleared so that exactly one is counted for this draw.
        notices_.debugLines.clear();
        EXPECT_GT(s->DrawStation(), 0);
        const CallsignPool& pool = *StationData().Pool;
        EXPECT_NE(std::find(pool.begin(), pool.end(), s->Callsign), pool.end());
        EXPECT_EQ(notices_.debugLines.size(), 1u);
        // rfind with position 0 tests for a prefix, so an empty start accepts any exchange.
        EXPECT_EQ(Exchange(*s).rfind(exchangeStart, 0), 0u) << Exchange(*s);
        StationSettings settings;
        settings.MyCallsign = "N5DX";
        s->LoadMyStation(settings, nullptr);
    };
    TContestUtilities& rosters = ContestUtilities();
    rosters.CWOps.LoadFromLines({});
    rosters.NAQP.LoadFromLines({});
    // The SKCC roster keeps only its header line, which counts as no members.
    rosters.SKCC.LoadFromLines({"header"});
    rosters.NAQCC.LoadFromLines({});
    check(kClassCWOps, "error 1");
    check(kClassNAQP, "error 1");
    check(kClassSKCC, "");
    // NAQCC with no members makes up an exchange that starts with "5nn ".
    check(kClassNAQCC, "5nn ");

    // Every name of two words.
    rosters.CWOps.LoadFromLines({"K1CW,1,A B"});
    rosters.NAQP.LoadFromLines({"K6NP,A B,CA"});
    rosters.SKCC.LoadFromLines({"header", "1,K8SK,A B,X,MA"});
    // Rosters whose only name has two words behave as if they were empty.
    check(kClassCWOps, "error 1");
    check(kClassNAQP, "error 1");
    check(kClassSKCC, "");
}

TEST_F(ContestRulesTest, OperatorsOwnExchangeFromTheRosterOrMadeUp) {
    StationSettings settings;
    TTrainerCWOpsContest cwops;
    settings.MyCallsign = "K1CW";
    cwops.LoadMyStation(settings, nullptr);
    // A roster member's own name goes to parameter 6, and the member number is taken from the
    // roster.
    EXPECT_EQ(settings.ExchangeParameters[6], "JOHN");
    EXPECT_EQ(cwops.MyNumber, "1090");
    settings.MyCallsign = "N5DX";
    cwops.LoadMyStation(settings, nullptr);
    ASSERT_NE(cwops.MyEntry, nullptr);
    // A non-member gets a made-up entry under its own callsign, with a number of at least 3.
    EXPECT_EQ(cwops.MyEntry->Callsign, "N5DX");
    EXPECT_EQ(cwops.MyEntry->FourthColumn, "AL");
    EXPECT_GE(LeadingInt(cwops.MyNumber), 3);
    EXPECT_EQ(cwops.MyName, settings.ExchangeParameters[6]);

    auto naqcc = CreateTrainerContest(kClassNAQCC, nullptr);
    naqcc->LoadMyStation(settings, nullptr);
    EXPECT_EQ(settings.ExchangeParameters[6], "Kiv");
    EXPECT_EQ(naqcc->MyNumber, "5W");
    EXPECT_EQ(naqcc->MyLocation, "DL");

    TTrainerNAQPContest naqp;
    settings.MyCallsign = "K6NP";
    naqp.LoadMyStation(settings, nullptr);
    EXPECT_EQ(naqp.MyLocation, "CA");
    settings.MyCallsign = "N5DX";
    naqp.LoadMyStation(settings, nullptr);
    ASSERT_NE(naqp.MyEntry, nullptr);
    EXPECT_EQ(std::string(naqp.MyEntry->Callsign), "N5DX");

    auto skcc = CreateTrainerContest(kClassSKCC, nullptr);
    settings.MyCallsign = "K8SK";
    skcc->LoadMyStation(settings, nullptr);
    // An SKCC member's city goes to parameter 9, and the number keeps its suffix. The report text
    // has three characters.
    EXPECT_EQ(settings.ExchangeParameters[9], "BOSTON");
    EXPECT_EQ(skcc->MyNumber, "1234T");
    EXPECT_EQ(skcc->ReportText.size(), 3u);
    ParameterEdits edits;
    skcc->ShowMyStation(edits, settings);
    // The edits show state, name and number in that order.
    EXPECT_EQ(edits.MyFirstParamEdit, "MA");
    EXPECT_EQ(edits.MySecondParamEdit, "JOHN");
    EXPECT_EQ(edits.MyThirdParamEdit, "1234T");
}

// A non-member operator's number lies above the roster's count, and still varies when the
// roster is larger than 9 500 members, as real ones are.
TEST_F(ContestRulesTest, NonMembersGetNumbersAboveTheRoster) {
    // A three-member roster and a 12000-member roster test both sides of the 9500 bound below.
    for (int members : {3, 12000}) {
        SCOPED_TRACE(members);
        std::vector<std::string> cwops, skcc{"header"};
        for (int i = 1; i <= members; ++i) {
            // Generated lines give each member a distinct callsign and the numbers 1 to members.
            cwops.push_back(Printf("K%05d,%d,JOHN", i, i));
            skcc.push_back(Printf("%d,W%05d,PAT,CHICAGO,IL", i, i));
        }
        ContestUtilities().CWOps.LoadFromLines(cwops);
        ContestUtilities().SKCC.LoadFromLines(skcc);
        for (int classNumber : {kClassCWOps, kClassSKCC}) {
            auto s = CreateTrainerContest(classNumber, nullptr);
            StationSettings settings;
            settings.MyCallsign = "N5DX";
            std::set<int> numbers;
            for (int round = 0; round < 20; ++round) {
                s->LoadMyStation(settings, nullptr);
                numbers.insert(LeadingInt(s->MyNumber));
            }
            EXPECT_GE(*numbers.begin(), members) << classNumber;
            // Worked bounds: with 3 members the numbers run from 3 to 9500; with 12000 members
            // they run from 12000 to 13000.
            EXPECT_LE(*numbers.rbegin(), std::max(9500, members + 1000)) << classNumber;
            // More than ten distinct numbers from 20 loads show that the number varies.
            EXPECT_GT(numbers.size(), 10u) << classNumber;
        }
    }
}

TEST_F(ContestRulesTest, CwopsMemberNumberMustBeAWholeNumber) {
    TTrainerCWOpsContest s;
    StationSettings settings;
    settings.ExchangeParameters[6] = "JOHN";
    settings.ExchangeParameters[7] = "1090";
    // An invalid number makes the read fail with one notice. The name is not written either, so
    // the validation comes before any change to the parameters.
    EXPECT_FALSE(s.ReadMyStation({"ANN", "12X", ""}, settings));
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].text, "'12X' is not a valid integer value");
    EXPECT_EQ(settings.ExchangeParameters[6], "JOHN");
    EXPECT_EQ(settings.ExchangeParameters[7], "1090");

    // An empty number field keeps the stored number.
    EXPECT_TRUE(s.ReadMyStation({"ANN", "", ""}, settings));  // no number: it stays
    EXPECT_EQ(settings.ExchangeParameters[6], "ANN");
    EXPECT_EQ(settings.ExchangeParameters[7], "1090");
    EXPECT_TRUE(s.ReadMyStation({"ANN", "0042", ""}, settings));
    // The number is stored as an integer, so leading zeros are dropped: "0042" becomes "42".
    EXPECT_EQ(settings.ExchangeParameters[7], "42");
}

TEST_F(ContestRulesTest, NumberFieldFiltersOnlyWhereFieldTwoHoldsANumber) {
    for (int classNumber = 0; classNumber < kContestCount; ++classNumber) {
        // These are the classes whose second entry field holds a number.
        const bool number = classNumber == kClassARRLSS || classNumber == kClassCQWW ||
                            classNumber == kClassIOTA || classNumber == kClassSKCC ||
                            classNumber == kClassVHF;
        auto s = CreateTrainerContest(classNumber, nullptr);
        for (char in : {'A', '/', '7', ' '}) {
            char key = in;
            s->FilterExchangeKey(key);
            // Letters and '/' are swallowed only for those classes; digits and space pass in every
            // class.
            const bool swallowed = number && (in == 'A' || in == '/');
            EXPECT_EQ(key, swallowed ? '\0' : in) << classNumber << " " << in;
        }
    }
}

}  // namespace
}  // namespace kestrix
