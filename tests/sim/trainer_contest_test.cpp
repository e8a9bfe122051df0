/*
 * Tests TTrainerContest's station logic through PlainStation, whose rule slots accept everything
 * and whose exchange is fixed. Each test runs in SimFixture's small world. The tests cover the
 * range of a drawn station for each set of run options, zones within zone-five countries,
 * redrawing of calls that match no country, index coverage for large pools, removing logged calls
 * from the shared pool, serial and cut-number text, match scoring, trimming and parsing of a
 * copied entry, and how the exchange is sent.
 */
#include "sim/trainer_contest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "audio/cw_sender.h"
#include "sim/contest_arrl_ss.h"
#include "support/manual_sound_device.h"
#include "sim/sim_fixture.h"

namespace kestrix {
namespace {

// The base station alone: the rules' own slots do nothing here.
class PlainStation : public TTrainerContest {
public:
    explicit PlainStation(const RunParameters& p) : TTrainerContest(kClassWPX, p) {}
    int CheckCallerQso(const EntryFields&, std::string&) override { return 0; }
    int CheckRunnerQso(const EntryFields&, std::string&) override { return 0; }
    void FormatExchange(StationSettings&, const std::string&, std::string& e) override { e = "5NN 14"; }
};

using StationTest = testing::SimFixture;

TEST_F(StationTest, DrawStaysWithinTheRunParameters) {
    struct Case {
        int options, spread;
        int strengthLow, strengthHigh;
        bool effects;
    };
    // Options 0 fixes strength at 7 with no effects, and spread 0 fixes speed at exactly 30.
    // Option 1 adds chirp, buzz or staccato. Option 2 spreads strength from 3 to 10, and option 3
    // spreads it from 4 to 10 with effects.
    const Case cases[] = {{0, 4, 7, 7, false}, {0, 0, 7, 7, false}, {1, 4, 7, 7, true},
                          {2, 4, 3, 10, false}, {3, 2, 4, 10, true}};
    for (const Case& c : cases) {
        RunParameters p;
        p.Options = c.options;
        p.SpeedSpread = c.spread;
        PlainStation s(p);
        std::set<int> strengths;
        bool anyEffect = false;
        // Four hundred draws are enough to reach both ends of each strength range.
        for (int i = 0; i < 400; ++i) {
            ASSERT_GT(s.DrawStation(), 0);
            ASSERT_GE(s.Speed, 30 - c.spread);
            ASSERT_LE(s.Speed, 30 + c.spread);
            ASSERT_GE(s.Pitch, 650 - 125);
            ASSERT_LE(s.Pitch, 650 + 125);
            ASSERT_GE(s.SerialNumber, 1);
            ASSERT_LE(s.SerialNumber, 999);
            ASSERT_NE(s.Country, nullptr);
            strengths.insert(s.Strength);
            anyEffect = anyEffect || s.Chirp || s.Buzz || s.Staccato;
        }
        EXPECT_EQ(*strengths.begin(), c.strengthLow) << "options " << c.options;
        EXPECT_EQ(*strengths.rbegin(), c.strengthHigh) << "options " << c.options;
        EXPECT_EQ(anyEffect, c.effects) << "options " << c.options;
    }
}

TEST_F(StationTest, ZonesOfZoneFiveCountries) {
    struct Case {
        const char* call;
        int low, high;
    };
    // Calls in the same zone-five country get different zones by prefix: VE8 and VY1 give 1, VE3
    // gives 2 to 5, and K1 gives 3 to 5. DL and OX keep the zone from the country file.
    const Case cases[] = {{"VE8AA", 1, 1}, {"VY1JA", 1, 1}, {"VE3KP", 2, 5},
                          {"K1ABC", 3, 5}, {"DL1AA", 14, 14}, {"OX3XR", 40, 40}};
    for (const Case& c : cases) {
        UsePool({c.call});
        PlainStation s{RunParameters{}};
        std::set<int> zones;
        for (int i = 0; i < 300; ++i) {
            s.DrawStation();
            zones.insert(s.Zone);
        }
        EXPECT_EQ(*zones.begin(), c.low) << c.call;
        EXPECT_EQ(*zones.rbegin(), c.high) << c.call;
    }
}

TEST_F(StationTest, UnknownCallsAreRedrawnAndAnEmptyOrUnknownPoolNeverHangs) {
    UsePool({"XX1XX", "K1ABC", "QQ9QQ"});
    PlainStation s{RunParameters{}};
    for (int i = 0; i < 50; ++i) {
        // XX1XX and QQ9QQ match no country, so they are redrawn, and every draw settles on K1ABC
        // with the same result.
        ASSERT_EQ(s.DrawStation(), 5);
        ASSERT_EQ(s.Callsign, "K1ABC");
    }

    UsePool({"XX1XX", "QQ9QQ"});
    notices_.debugLines.clear();
    // When no call in the pool is known, the draw gives up and returns 0 with one debug notice
    // rather than looping.
    EXPECT_EQ(s.DrawStation(), 0);
    EXPECT_EQ(s.Callsign, "K1ABC");  // keeps its previous identity
    EXPECT_EQ(notices_.debugLines.size(), 1u);

    UsePool({});
    notices_.debugLines.clear();
    EXPECT_EQ(s.DrawStation(), 0);
    EXPECT_EQ(notices_.debugLines.size(), 1u);
}

TEST_F(StationTest, EveryEntryOfALargePoolCanBeDrawn) {
    std::vector<std::string> pool;
    // All 90000 calls start with K, so any index can produce a known station.
    for (int i = 0; i < 90000; ++i) pool.push_back("K" + std::to_string(i % 10) + "A" + std::to_string(i));
    UsePool(pool);
    PlainStation s{RunParameters{}};
    int highest = 0, pastOneDraw = 0;
    for (int i = 0; i < 3000; ++i) {
        s.DrawStation();
        highest = std::max(highest, s.PoolIndex);
        // An index above 32767 cannot come from a single Random(32767) draw. About (90000 − 32768)
        // / 90000, roughly 0.64, of the draws should land there if large pools spread over every
        // entry.
        pastOneDraw += s.PoolIndex > 32767;
    }
    EXPECT_GT(highest, 85000);
    EXPECT_NEAR(pastOneDraw / 3000.0, (90000 - 32768) / 90000.0, 0.05);

    // A small pool keeps the single draw: the first index is the first value drawn.
    UsePool({"K1ABC", "W9XYZ", "DL1AA", "JA1ZZ"});
    RandomNumber::Seed(99);
    RandomNumber probe;
    RandomNumber::Seed(99);
    int expected;
    // Random(4) can return 4, which is past the last index of a four-entry pool, so the probe
    // redraws it just as a single draw must.
    do expected = probe.Random(4);
    while (expected == 4);
    // Reseeding to 99 makes DrawStation see the same sequence the probe saw.
    RandomNumber::Seed(99);
    s.DrawStation();
    EXPECT_EQ(s.PoolIndex, expected);
}

// A pile-up logs its stations one after another: each takes its own callsign out of the pool,
// although the calls logged before it may have moved it, and a station logged twice for one
// draw takes nothing more.
TEST_F(StationTest, LoggingTakesTheStationsOwnCallsignOutOfThePool) {
    std::vector<std::string> pool;
    for (int i = 0; i < 40; ++i) pool.push_back("K" + std::to_string(i) + "AB");
    UsePool(pool);
    std::vector<std::unique_ptr<PlainStation>> stations;
    std::set<std::string> drawn;
    for (int i = 0; i < 8; ++i) {
        stations.push_back(std::make_unique<PlainStation>(RunParameters{}));
        stations.back()->DrawStation();
        drawn.insert(stations.back()->Callsign);
    }
    // Each station removes its own call even after earlier removals have shifted the pool, and the
    // second removal by station 0 takes nothing.
    for (auto& s : stations) s->RemoveFromPool();
    stations[0]->RemoveFromPool();

    std::vector<std::string> left;
    for (const std::string& call : pool)
        if (!drawn.count(call)) left.push_back(call);
    // The pool left behind keeps its original order, minus exactly the drawn calls.
    EXPECT_EQ(*StationData().Pool, left);
}

TEST_F(StationTest, SerialAndCutNumbers) {
    PlainStation s{RunParameters{}};
    struct Case {
        int n;
        const char* plain;
        const char* cut;
    };
    // Plain serials are padded to three characters with T for each leading zero (7 gives TT7). Cut
    // form then maps 0 to T, 1 to A and 9 to N (109 gives ATN).
    for (const Case& c : {Case{7, "TT7", "TT7"}, Case{45, "T45", "T45"}, Case{109, "109", "ATN"},
                          Case{190, "190", "ANT"}, Case{999, "999", "NNN"}}) {
        std::string text;
        s.SerialNumber = c.n;
        s.UsesCutNumbers = false;
        s.FormatSerial(text);
        EXPECT_EQ(text, c.plain);
        s.UsesCutNumbers = true;
        s.FormatSerial(text);
        EXPECT_EQ(text, c.cut);
    }
    std::string text = "old";
    s.Parameters.CutNumbers = 1;
    // FormatCutNumber does not pad: 5 stays "5" and 0 gives empty text. The CutNumbers setting
    // chooses the form: 0 gives digits, 1 gives cut, 2 chooses per call, and -1 gives "Error 2".
    s.FormatCutNumber(190, text);
    EXPECT_EQ(text, "ANT");
    s.FormatCutNumber(5, text);
    EXPECT_EQ(text, "5");
    s.FormatCutNumber(0, text);
    EXPECT_EQ(text, "");
    s.Parameters.CutNumbers = 0;
    s.FormatCutNumber(190, text);
    EXPECT_EQ(text, "190");
    s.Parameters.CutNumbers = -1;
    s.FormatCutNumber(190, text);
    EXPECT_EQ(text, "Error 2");
    s.Parameters.CutNumbers = 2;  // chosen per number
    std::set<std::string> forms;
    for (int i = 0; i < 50; ++i) {
        s.FormatCutNumber(190, text);
        forms.insert(text);
    }
    EXPECT_EQ(forms, (std::set<std::string>{"190", "ANT"}));
}

TEST_F(StationTest, MatchScoreAndCopiedEntry) {
    PlainStation s{RunParameters{}};
    s.Callsign = "XAYBZ";
    s.CallCorrected = true;
    // The scores equal the length of the longest common subsequence with the callsign: XYZ gives
    // 3, YXZ gives 2 and a trailing extra letter adds nothing. Scoring also clears CallCorrected.
    EXPECT_EQ(s.MatchScore("XYZ"), 3);
    EXPECT_FALSE(s.CallCorrected);
    EXPECT_EQ(s.MatchScore("YXZ"), 2);
    EXPECT_EQ(s.MatchScore("XAYBZ"), 5);
    EXPECT_EQ(s.MatchScore("XAYBZQ"), 5);
    EXPECT_EQ(s.MatchScore("Q"), 0);
    EXPECT_EQ(s.MatchScore(""), 0);

    // Fields are trimmed and keep their case. A number with any non-digit gives 0, a leading zero
    // is dropped, and a very long run of digits still gives a positive value.
    s.CopyEntry({" k1abc ", "12A", " A ", "72", "CT "});
    EXPECT_EQ(s.CopiedCall, "k1abc");
    EXPECT_EQ(s.CopiedNumber, 0);
    EXPECT_EQ(s.CopiedField3, "A");
    EXPECT_EQ(s.CopiedField5, "CT");
    s.CopyEntry({"", "012", "", "", ""});
    EXPECT_EQ(s.CopiedNumber, 12);
    s.CopyEntry({"", "99999999999999999999", "", "", ""});  // no overflow
    EXPECT_GT(s.CopiedNumber, 0);
}

TEST_F(StationTest, ExchangeIsSentPlainToTheRightCallAndWithDeOtherwise) {
    testing::ManualSoundDevice device;
    TCWSender voice(device);
    RunParameters p;
    p.Voice = &voice;
    PlainStation s(p);
    s.DrawStation();
    StationSettings settings;
    s.CopiedCall = s.Callsign;
    // When the copied call matches the station's own, the exchange goes out unchanged, at the
    // station's speed and pitch.
    s.SendExchange(settings, "");
    EXPECT_EQ(voice.TextToSend(), "5NN 14");
    EXPECT_EQ(voice.Speed, s.Speed);
    EXPECT_EQ(voice.Pitch(), s.Pitch);

    // With a wrong copied call, each send either prefixes the station's callsign or prefixes "de"
    // and the callsign, and forty sends see both forms.
    s.CopiedCall = "K1AB";
    std::set<std::string> forms;
    for (int i = 0; i < 40; ++i) {
        s.SendExchange(settings, "");
        forms.insert(voice.TextToSend());
    }
    EXPECT_EQ(forms, (std::set<std::string>{"de " + s.Callsign + " 5NN 14", s.Callsign + " 5NN 14"}));
    voice.Close();
}

}  // namespace
}  // namespace kestrix
