/*
 * Checks the country file reader. A record splits on colons into name, zones, continent, position,
 * time offset, primary prefix and a comma list of prefixes ended by ";", with island references
 * after a further colon. Loading joins records split over lines and builds a prefix list. A lookup
 * turns a callsign into a search key and finds the entity whose prefix matches, both through an
 * index and by a linear walk that must agree. A missing or unreadable file leaves nothing loaded.
 */
#include "refdata/country_file.h"

#include <gtest/gtest.h>

#include "fixture_path.h"
#include "platform/notices.h"
#include "refdata/text.h"
#include "support/temp_folder.h"

namespace kestrix {

namespace {

// Loads the small fixture with its debug lines captured away from the caller's capture, returning
// a fresh copy to each test.
CTYCheck LoadFixture() {
    ScopedNoticeCapture quiet;
    CTYCheck check;
    check.LoadCountryFile(FixturePath("").string(), "cty_small.dat");
    return check;
}

// A failed lookup prints "(none)", so expectations compare plain names.
std::string NameOf(const CTYRecord* record) { return record ? record->Name : "(none)"; }

}  // namespace

TEST(CTYRecord, ParsesTheEightFieldsAndThePrefixList) {
    // The prefix list uppercases "1a" and drops the bracketed zone, position and continent
    // overrides and the "&" mark from each token.
    CTYRecord r("Sov Mil Order of Malta:   15:  28:  EU:   41.90:   -12.43:    -1.0:  1A:"
                "    1a,=1A0KM(14)[27],1A4<41.9/-12.4>,&1A5{EU};trailing: text");
    EXPECT_EQ(r.Name, "Sov Mil Order of Malta");
    EXPECT_EQ(r.CQZone, 15);
    EXPECT_EQ(r.ITUZone, 28);
    EXPECT_EQ(r.Continent, "EU");
    EXPECT_DOUBLE_EQ(r.Latitude, 41.90);
    EXPECT_DOUBLE_EQ(r.Longitude, -12.43);
    EXPECT_DOUBLE_EQ(r.TimeOffset, -1.0);
    EXPECT_EQ(r.PrimaryPrefix, "1A");
    // "=" ends a token like ","; the overrides leave no trace.
    EXPECT_EQ(r.Prefixes, (std::vector<std::string>{"1A", "", "1A0KM", "1A4", "1A5"}));
    EXPECT_TRUE(r.IOTAReferences.empty());
}

TEST(CTYRecord, IslandReferencesFollowASecondColon) {
    // Island references are uppercased and trimmed of spaces and tabs, and the repeated "EU-005"
    // is kept once.
    CTYRecord r("Isles: 14: 27: EU: 1: 2: 3: G:  G,M: eu-005,\tEU-011, EU-005 ;");
    EXPECT_EQ(r.Prefixes, (std::vector<std::string>{"G", "M"}));
    EXPECT_EQ(r.IOTAReferences, (std::vector<std::string>{"EU-005", "EU-011"}));
}

TEST(CTYRecord, ShortOrOverlongRecordsStayInsideTheirText) {
    struct Case {
        std::string text;
        std::string name;
        int cqZone;
        std::vector<std::string> prefixes;
    } cases[] = {
        {"", "", 0, {}},
        {"Nameless", "Nameless", 0, {}},
        {"Short:  5", "Short", 5, {}},
        {"A: x: 1: EU: 1: 2: 3: P: K(5", "A", 0, {"K"}},  // unclosed override
        {"A: 99999999999: 1: EU: 1: 2: 3: P: K", "A", 2147483647, {"K"}},
        {std::string(300, 'N') + ": 1: 2: EU: 1: 2: 3: P:" + std::string(300, 'k') + ";",
         std::string(255, 'N'), 1, {std::string(255, 'K')}},
    };
    // Fields a record lacks keep their defaults (CQ zone 0). A zone of "x" reads as 0 and an
    // oversized one clamps to 2147483647. An unclosed "(" drops the rest of its token, and name
    // and prefix are cut to 255 characters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        CTYRecord r(c.text);
        EXPECT_EQ(r.Name, c.name);
        EXPECT_EQ(r.CQZone, c.cqZone);
        EXPECT_EQ(r.Prefixes, c.prefixes);
    }
}

TEST(CTYCheck, LoadingReportsAndRecordsMayBeSplitOverLines) {
    ScopedNoticeCapture capture;
    CTYCheck check;
    check.LoadCountryFile(FixturePath("").string(), "cty_small.dat");
    // The loader reports the full path, then the record count, then records and prefixes together.
    EXPECT_EQ(capture.debugLines,
              (std::vector<std::string>{FixturePath("cty_small.dat").string(),
                                        "CTY Check: 7 records",
                                        "CTY Check: 7 records and 20 prefixes"}));
    // Alpha Land spans two lines; joined with nothing between them.
    EXPECT_EQ(check.Records[0].Prefixes,
              (std::vector<std::string>{"K", "N", "W", "AA", "AB", "AC", "AD"}));
    EXPECT_EQ(check.Records[5].IOTAReferences, (std::vector<std::string>{"AS-010", "AS-051"}));

    CTYCheck oneLine;
    oneLine.LoadFromLines({"Zeta North: 4: 9: NA: 45: 75: 5: VE:", "VE,", "", "VA;"});
    // The same record loaded split and then joined leaves one record, so each load replaces what
    // came before; the empty line in the split form adds nothing.
    oneLine.LoadFromLines({"Zeta North: 4: 9: NA: 45: 75: 5: VE:VE,VA;"});
    EXPECT_EQ(oneLine.Records.size(), 1u);
    EXPECT_EQ(oneLine.Records[0].Prefixes, (std::vector<std::string>{"VE", "VA"}));

    // Text after the last ";" still makes a record.
    CTYCheck trailing;
    trailing.LoadFromLines({"A: 1: 2: EU: 1: 2: 3: P: X;", "B: 1: 2: EU: 1: 2: 3: Q:", "Y"});
    ASSERT_EQ(trailing.Records.size(), 2u);
    // "B" has no closing ";", yet "YZ1" finds it through its prefix "Y".
    EXPECT_EQ(NameOf(trailing.FindCountry("YZ1")), "B");
}

TEST(CTYCheck, MissingOrUnreadableFileAnswersNone) {
    testing::TempFolder folder;
    // A directory by that name exists but cannot be read as a file, which takes the exception path
    // and its exact message.
    std::filesystem::create_directory(folder.Path() / "cty.dat");  // there, but not readable
    struct Case {
        std::string file;
        std::string message;
    } cases[] = {
        {"nothing.dat", "CTY Check file: \"nothing.dat\" not found in directory:\"" +
                            folder.Path().string() + "\""},
        {"cty.dat", "Exceptin processing CTY.DAT"},
    };
    for (const Case& c : cases) {
        ScopedNoticeCapture capture;
        // Each case starts from a loaded fixture, so the failed load must also clear what was
        // loaded before.
        CTYCheck check = LoadFixture();
        check.LoadCountryFile(folder.Path().string(), c.file);
        EXPECT_EQ(capture.debugLines,
                  (std::vector<std::string>{folder / c.file, c.message}));
        EXPECT_FALSE(check.IsLoaded());
        EXPECT_EQ(check.FindCountry("K1ABC"), nullptr);
        EXPECT_EQ(check.FindCountryLinear("K1ABC"), nullptr);
    }
}

// The Key column is the text each lookup searched. Suffixes such as "/P", "/QRP", "/M" and "/MM"
// are dropped, and a "/digit" replaces the call's digit ("W1AW/4" gives "K4AW/4"). A leading W
// becomes K, a prefix after "/" is searched alone ("K1ABC/VE3" gives "VE3"), and an overlong key
// is cut to 31 characters.
TEST(CTYCheck, LookUpKeysAndAnswers) {
    CTYCheck check = LoadFixture();
    struct Case {
        const char* call;
        const char* key;
        const char* entity;
    } cases[] = {
        {"K1ABC", "K1ABC", "Alpha Exact"},  // an exact callsign is the longest prefix
        {"K1ABD", "K1ABD", "Alpha Land"},
        {"K1ABC/P", "K1ABC", "Alpha Exact"},
        {"K1ABC/QRP", "K1ABC", "Alpha Exact"},
        {"K1ABC/QRPP", "K1ABC", "Alpha Exact"},
        {"K1ABC/M/P", "K1ABC", "Alpha Exact"},
        {"K1ABC/MM", "K1ABC", "Alpha Exact"},
        {"K1ABC/P/P", "P/P", "(none)"},  // only the first "/P" is looked at
        {"K1ABC/PX", "PX", "(none)"},
        {"K1ABC/VE3", "VE3", "Zeta North"},
        {"W1AW", "K1AW", "Alpha Land"},
        {"W1AW/4", "K4AW/4", "Alpha Land"},
        {"AB/4", "AB/4", "Alpha Land"},
        // A call beginning with a digit: the designator replaces the digit after its letters.
        {"2E0ABC/3", "2E3ABC/3", "Beta Isle"},
        {"3D2CR/2", "3D2CR/2", "Gamma Reef"},
        {"2E/3", "2E/3", "Beta Isle"},
        {"N1ABC", "N1ABC", "Alpha Land"},
        {"VE3ABC/W1", "W1", "Alpha Land"},  // the W rule does not touch the text after "/"
        {"VE3/K1ABC", "VE3/K1ABC", "Zeta North"},
        {"VE3ABC", "VE3ABC", "Zeta North"},  // the same prefix later in the file wins
        {"M0ABC", "M0ABC", "Delta Duplicate"},
        {"G4ABC", "G4ABC", "Beta Isle"},
        {"G2ABC", "G2ABC", "Delta Duplicate"},
        {"2E0ABC", "2E0ABC", "Beta Isle"},
        {"3D2CR", "3D2CR", "Gamma Reef"},
        {"AD4X", "AD4X", "Alpha Land"},
        {"k1abc", "k1abc", "(none)"},  // not case-folded
        {"K1ABC/", "", "(none)"},
        {"", "", "(none)"},
        {"XX9XX", "XX9XX", "(none)"},
        {"K1ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "K1ABCDEFGHIJKLMNOPQRSTUVWXYZ012",
         "Alpha Exact"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(NameOf(check.FindCountry(c.call)), c.entity);
        // Key is read after FindCountry and before the walk, so it is the text the indexed lookup
        // used.
        EXPECT_EQ(check.Key, c.key);
        EXPECT_EQ(NameOf(check.FindCountryLinear(c.call)), c.entity);
    }
    EXPECT_EQ(check.FindCountry(nullptr), nullptr);
}

// Every prefix, together with neighbours made from it (followed by "1" or "Z9Z", its first half,
// and with "W" in front), must get the same record from the index as from the walk.
TEST(CTYCheck, IndexAnswersLikeTheWalkOnEveryPrefixAndItsNeighbours) {
    CTYCheck check;
    {
        ScopedNoticeCapture quiet;
        // Empty prefixes, control characters inside tokens and prefixes that are only
        // control characters must be handled alike by both.
        check.LoadFromLines({"A: 1: 2: EU: 1: 2: 3: P: =,K,K\x01" "A,\x02,K1,;",
                             "B: 1: 2: EU: 1: 2: 3: Q: K1A,KA,=K1AB;",
                             "C: 1: 2: EU: 1: 2: 3: R: K1;"});
    }
    CTYCheck fixture = LoadFixture();
    for (CTYCheck* c : {&check, &fixture}) {
        for (const CTYPrefixRecord& entry : c->PrefixList) {
            for (const std::string& call :
                 {entry.Prefix, entry.Prefix + "1", entry.Prefix + "Z9Z",
                  entry.Prefix.substr(0, entry.Prefix.size() / 2), "W" + entry.Prefix}) {
                SCOPED_TRACE(call);
                EXPECT_EQ(c->FindCountry(call), c->FindCountryLinear(call.c_str()));
            }
        }
    }
    // B lists "K1AB" after "=", which ends the previous token, so "K1AB" is a prefix of B in its
    // own right.
    EXPECT_EQ(NameOf(check.FindCountry("K1AB")), "B");
    // A and C both list "K1"; C comes later in the file and wins.
    EXPECT_EQ(NameOf(check.FindCountry("K1X")), "C");
    EXPECT_EQ(NameOf(check.FindCountry("K\x01" "AB")), "A");
}

}  // namespace kestrix
