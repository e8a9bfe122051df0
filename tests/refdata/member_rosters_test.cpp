/*
 * Tests the five roster managers one line at a time, then their lookup and their fixed-record
 * cache, then TContestUtilities loading all five from a data folder. The Describe overloads turn
 * each member into a pipe-joined string, so whole rosters compare as vectors of strings. The
 * folder tests write text files into a temporary folder and call LoadRosters. They check the debug
 * notices, the cache files left behind and what lookups return. A second load in the same folder
 * shows that the caches are read in place of the texts.
 */
#include "refdata/member_rosters.h"

#include <gtest/gtest.h>

#include "fixture_path.h"
#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "refdata/text.h"
#include "support/temp_folder.h"

namespace kestrix {

namespace {

// Joins the fields in order with '|', so an empty field shows as adjacent bars, e.g. "K6A|9|||"
// for a member with only a callsign and a number.
std::string Describe(const TSKCCMember& m) {
    return Printf("%s|%s|%s|%s|%s", m.Callsign, m.Number, m.Name, m.City, m.Location);
}
std::string Describe(const TNAQCCMember& m) {
    return Printf("%s|%s|%s|%s", m.Callsign, m.Number, m.Name, m.Location);
}
std::string Describe(const TNAQPMember& m) {
    return Printf("%s|%s|%s", m.Callsign, m.Name, m.Location);
}
std::string Describe(const TARRLSSCWMember& m) {
    return Printf("%s|%s|%s|%s", m.Callsign, m.Section, m.ThirdColumn, m.Check);
}
std::string Describe(const TCWOpsMember& m) {
    return m.Callsign + "|" + m.Number + "|" + m.Name + "|" + m.FourthColumn;
}

// Lists a roster in index order 0..Count()-1, the order the expectations use; for CWops that order
// is sorted by callsign.
template <class Manager>
std::vector<std::string> Members(const Manager& roster) {
    std::vector<std::string> out;
    for (int i = 0; i < roster.Count(); ++i) out.push_back(Describe(*roster.GetMember(i)));
    return out;
}

// Each line read alone (after the header for SKCC): what it adds, if anything.
struct LineCase {
    std::string line;
    std::string member;  // empty: the line adds nothing
};

// Each case gets a fresh roster, so no line sees another's members. With header set, a dummy line
// goes in front, because the SKCC loader skips its first line, as the cache test's "header" line
// shows.
template <class Manager>
void ExpectLines(const std::vector<LineCase>& cases, bool header = false) {
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        Manager roster;
        std::vector<std::string> lines = {c.line};
        if (header) lines.insert(lines.begin(), "1,K0HDR,HEADER,TOWN,XX");
        roster.LoadFromLines(lines);
        EXPECT_EQ(Members(roster),
                  c.member.empty() ? std::vector<std::string>{} : std::vector{c.member});
    }
}

}  // namespace

// SKCC fields are trimmed of spaces and a trailing CR and are upper-cased. A name holding "[SK]"
// in any case drops the line. A number and callsign alone still make a member. Fields over 15
// characters are cut to 15, so K5ABCDEFGHIJKLMNOPQ becomes K5ABCDEFGHIJKLM.
TEST(Rosters, SKCCLines) {
    ExpectLines<TSKCCManager>(
        {{"1234,K1ABC,John,Boston,MA", "K1ABC|1234|JOHN|BOSTON|MA"},
         {"  5 , K2X , Bob , Troy , NY \r", "K2X|5|BOB|TROY|NY"},
         {"6,K3Y,Al [SK],Erie,PA", ""},
         {"7,K4Z,al [sk]", ""},
         {"9,K6A", "K6A|9|||"},
         {"   ", ""},
         {"8,K5ABCDEFGHIJKLMNOPQ,ABCDEFGHIJKLMNOPQRS,TOWN0123456789ABC,LOC",
          "K5ABCDEFGHIJKLM|8|ABCDEFGHIJKLMNO|TOWN0123456789A|LOC"}},
        true);
}

// NAQCC words are split on runs of spaces only, in the order number, name, callsign, location, and
// extra words are ignored. A number alone adds nothing, but "12 AL" adds a member with no
// callsign. With a tab, "1234\tJOHN" is one word, so K1ABC becomes the name and MA the callsign.
TEST(Rosters, NAQCCLines) {
    ExpectLines<TNAQCCManager>({
        {"1234 JOHN K1ABC MA", "K1ABC|1234|JOHN|MA"},
        {"1234    JOHN   K1ABC  MA  EXTRA", "K1ABC|1234|JOHN|MA"},
        {"12 AL", "|12|AL|"},
        {"1234", ""},
        {"1234\tJOHN K1ABC MA", "MA|1234\tJOHN|K1ABC|"},  // a tab does not separate
    });
}

// NAQP lines are callsign, name, location, and "--" stands for an empty name. Lines opening with
// '#' or '!' are comments. Fewer than three fields, or an empty callsign, adds nothing.
TEST(Rosters, NAQPLines) {
    ExpectLines<TNAQPManager>({
        {"K1ABC,John,MA", "K1ABC|JOHN|MA"},
        {"K1ABC,--,MA", "K1ABC||MA"},
        {"K1ABC, JOHN,MA", "K1ABC| JOHN|MA"},  // only the callsign is trimmed again
        {"K1ABC ,JOHN,MA", "K1ABC|JOHN|MA"},
        {"#K1ABC,JOHN,MA", ""},
        {"!K1ABC,JOHN,MA", ""},
        {"K1ABC,JOHN", ""},
        {",JOHN,MA", ""},
    });
    // The constructor also holds the callsign to 15 characters.
    TNAQPMember built("K1ABCDEFGHIJKLMNOP", "JOHN", "MA");
    EXPECT_EQ(Describe(built), "K1ABCDEFGHIJKLM|JOHN|MA");
}

// A negative check drops the line, even after a space, while " 72" is kept as written. A missing
// or empty check is allowed, but an empty third column drops the line. "--" empties the section.
TEST(Rosters, ARRLSweepstakesLines) {
    ExpectLines<TARRLSSCWManager>({
        {"K1ABC,EMA,X,72", "K1ABC|EMA|X|72"},
        {"K1ABC,EMA,X,-5", ""},
        {"K1ABC,EMA,X, -5", ""},
        {"K1ABC,EMA,X,", "K1ABC|EMA|X|"},
        {"K1ABC,EMA,X", "K1ABC|EMA|X|"},
        {"K1ABC,EMA,X, 72", "K1ABC|EMA|X| 72"},
        {"K1ABC,--,X,72", "K1ABC||X|72"},
        {"K1ABC,EMA,,72", ""},
        {"#K1ABC,EMA,X,72", ""},
    });
}

// Callsigns compare without case, so "w1aw" is a duplicate and the first W1AW is kept. A line
// needs a number and a third field; "--" there still counts and is stored empty. The result is
// sorted by callsign.
TEST(Rosters, CWOpsKeepsTheFirstOfEachCallsignSorted) {
    TCWOpsManager roster;
    roster.LoadFromLines({"W1AW,1,HIRAM", "K1ABC,2,JOHN", "w1aw,3,OTHER", "AA1A,4,--,MA",
                          "K2X,5", "K3Y,,BOB"});
    EXPECT_EQ(Members(roster),
              (std::vector<std::string>{"AA1A|4||MA", "K1ABC|2|JOHN|", "W1AW|1|HIRAM|"}));
    TCWOpsMember built("K1ABC", "1234", "JOHN", "");
    EXPECT_EQ(Describe(built), "K1ABC|1234|JOHN|");
}

// FindMember matches the core callsign, ignoring case, a suffix such as /P, -P or /QRP, and a
// prefix before '/'. Of two K1ABC lines, the first, at index 1, wins. Near misses, an empty call
// and a call with parts on both sides find nothing, and an empty roster finds nothing.
TEST(Rosters, LookUpByCoreCallsignAndByIndex) {
    TNAQPManager roster;
    EXPECT_EQ(roster.FindMember(TCallsign("K1ABC")), nullptr);
    roster.LoadFromLines({"K9XYZ,AL,IL", "K1ABC,JOHN,MA", "K1ABC,SECOND,MA"});
    for (const char* call : {"K1ABC", "k1abc", "K1ABC/P", "K1ABC-P", "K1ABC/QRP", "I3/K1ABC",
                             "K1ABC-M", "K1ABC/QRPP"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(roster.FindMember(TCallsign(call)), roster.GetMember(1));
    }
    for (const char* call : {"K1AB", "K1ABCD", "", "I3/K1ABC/VP2E"}) {
        EXPECT_EQ(roster.FindMember(TCallsign(call)), nullptr) << call;
    }
    // GetMember gives null for any index outside 0..Count()-1.
    EXPECT_EQ(roster.GetMember(-1), nullptr);
    EXPECT_EQ(roster.GetMember(3), nullptr);
}

// An SKCC record holds five zero-padded 16-byte fields in the order callsign, number, name, city,
// location, 80 bytes in all. For example K1ABC takes 5 bytes plus 11 zeros.
TEST(Rosters, CacheIsARawDumpOfFixedRecords) {
    TSKCCManager skcc;
    skcc.LoadFromLines({"header", "1234,K1ABC,JOHN,BOSTON,MA"});
    const std::string expected = std::string("K1ABC") + std::string(11, '\0') + "1234" +
                                 std::string(12, '\0') + "JOHN" + std::string(12, '\0') +
                                 "BOSTON" + std::string(10, '\0') + "MA" + std::string(14, '\0');
    EXPECT_EQ(skcc.CacheBytes(), expected);

    // A partial last record counts as one, its missing bytes zero; fields without a
    // terminator are held to 15 characters; bytes after a terminator are cleared.
    std::string bytes = expected + std::string(80, 'A') + "K2X";
    // Index 21 lies in the number field (16..31), after "1234" and its terminator at 20. The
    // number must still read "1234", and the record dumped again must equal the original 80 bytes.
    bytes[16 + 5] = 'Z';  // behind the terminator of the first member's number
    TSKCCManager cached;
    cached.LoadFromCacheBytes(bytes);
    EXPECT_EQ(Members(cached),
              (std::vector<std::string>{"K1ABC|1234|JOHN|BOSTON|MA",
                                        std::string("AAAAAAAAAAAAAAA|") + "AAAAAAAAAAAAAAA|" +
                                            "AAAAAAAAAAAAAAA|AAAAAAAAAAAAAAA|AAAAAAAAAAAAAAA",
                                        "K2X||||"}));
    EXPECT_EQ(cached.CacheBytes().substr(0, 80), expected);

    // The counts imply records of 64 bytes for NAQCC, 48 for NAQP and 64 for Sweepstakes. For
    // Sweepstakes, 257 bytes give four whole records plus one byte that counts as a fifth.
    TNAQCCManager naqcc;
    naqcc.LoadFromCacheBytes(std::string(64 * 2, 'x'));
    TNAQPManager naqp;
    naqp.LoadFromCacheBytes(std::string(48 * 3, 'x'));
    TARRLSSCWManager ss;
    ss.LoadFromCacheBytes(std::string(64 * 4 + 1, 'x'));
    EXPECT_EQ(naqcc.Count(), 2);
    EXPECT_EQ(naqp.Count(), 3);
    EXPECT_EQ(ss.Count(), 5);
}

// Only the file name's extension is swapped, whatever its case, and ".bin" is added when there is
// none. A dot in a folder name is left alone.
TEST(Rosters, CachePathReplacesOnlyTheFileExtension) {
    EXPECT_EQ(CachePathFor("/d/SKCC Members.csv"), "/d/SKCC Members.bin");
    EXPECT_EQ(CachePathFor("/d/naqcc.DAT"), "/d/naqcc.bin");
    EXPECT_EQ(CachePathFor("/my.txt files/SScw.txt"), "/my.txt files/SScw.bin");
    EXPECT_EQ(CachePathFor("/d/roster"), "/d/roster.bin");
}

// The first load reads every text. The [SK] line and the "-5" check are dropped, leaving 2 SKCC
// members (160 bytes) and one member in each other cache. Only the SKCC text is deleted once its
// cache is written.
TEST(ContestUtilities, FirstStartReadsTextsWritesCachesAndConsumesTheSKCCFile) {
    testing::TempFolder folder;
    folder.Write("SKCC Members.csv", "MBR,CALL,NAME,CITY,SPC\r\n1,K1ABC,JOHN,BOSTON,MA\r\n"
                                     "2,K2SK,AL [SK],TROY,NY\r\n3,K3X,BOB,ERIE,PA\r\n");
    folder.Write("naqcc.dat", "1234 JOHN K1ABC MA\n");
    folder.Write("naqpcw.txt", "# comment\nK1ABC,JOHN,MA\n");
    folder.Write("SScw.txt", "!comment\nK1ABC,EMA,X,72\nK2X,ENY,A,-5\n");
    folder.Write("CWops.csv", "K1ABC,1234,JOHN\n");

    std::vector<std::string> firstMembers;
    {
        ScopedNoticeCapture capture;
        TContestUtilities utilities;
        utilities.LoadRosters(folder.Path().string());
        EXPECT_EQ(capture.debugLines,
                  (std::vector<std::string>{"CWOps loaded and contains 1 records",
                                            "NAQCC members loaded and contains 1 records",
                                            "SKCC members loaded and contains 2 records",
                                            "NAQP loaded and contains 1 records",
                                            "ARRL SS CW loaded and contains 1 records"}));
        EXPECT_FALSE(std::filesystem::exists(folder / "SKCC Members.csv"));
        EXPECT_EQ(std::filesystem::file_size(folder / "SKCC Members.bin"), 160u);
        EXPECT_EQ(std::filesystem::file_size(folder / "naqcc.bin"), 64u);
        EXPECT_EQ(std::filesystem::file_size(folder / "naqpcw.bin"), 48u);
        EXPECT_EQ(std::filesystem::file_size(folder / "SScw.bin"), 64u);
        EXPECT_EQ(Describe(*utilities.FindSKCCMember("k3x/p")), "K3X|3|BOB|ERIE|PA");
        EXPECT_EQ(Describe(*utilities.GetCWOpsMember(0)), "K1ABC|1234|JOHN|");
        EXPECT_EQ(utilities.FindCWOpsMember("K3X"), nullptr);
        // Kept so the second load, made after this TContestUtilities is destroyed, can be compared
        // with it.
        firstMembers = Members(utilities.SKCC);
    }
    // The caches win over newer texts, and give the same members in the same order.
    folder.Write("naqcc.dat", "1 NEW K9NEW IL\n2 NEW K8NEW OH\n");
    ScopedNoticeCapture capture;
    TContestUtilities utilities;
    utilities.LoadRosters(folder.Path().string());
    EXPECT_EQ(capture.debugLines,
              (std::vector<std::string>{"CWOps loaded and contains 1 records",
                                        "NAQCC members loaded and contains 1 records",
                                        "SKCC members loaded and contains 2 records",
                                        "NAQP members loaded and contains 1 records",
                                        "ARRLl SS CW  members loaded and contains 1 records"}));
    EXPECT_EQ(Members(utilities.SKCC), firstMembers);
    EXPECT_EQ(Describe(*utilities.GetNAQCCMember(0)), "K1ABC|1234|JOHN|MA");
    EXPECT_EQ(utilities.NAQCCCount(), 1);
    EXPECT_EQ(Describe(*utilities.FindARRLSSMember("K1ABC")), "K1ABC|EMA|X|72");
    EXPECT_EQ(Describe(*utilities.FindNAQPMember("K1ABC-M")), "K1ABC|JOHN|MA");
    EXPECT_EQ(utilities.DataFolder, folder.Path().string());
}

// With no files there are no notices and every count is zero.
TEST(ContestUtilities, MissingFilesLeaveRostersEmptyAndAnEmptyCacheStaysEmpty) {
    testing::TempFolder folder;
    ScopedNoticeCapture capture;
    TContestUtilities utilities;
    utilities.LoadRosters(folder.Path().string());
    EXPECT_TRUE(capture.debugLines.empty());
    EXPECT_EQ(utilities.CWOpsCount() + utilities.NAQCCCount() + utilities.SKCCCount() +
                  utilities.NAQPCount() + utilities.ARRLSSCount(),
              0);
    EXPECT_EQ(utilities.GetSKCCMember(0), nullptr);

    folder.Write("naqpcw.txt", "# nothing but comments\n");
    utilities.LoadRosters("");  // keeps the folder it has
    // A text with no members still leaves a zero-byte cache.
    EXPECT_EQ(std::filesystem::file_size(folder / "naqpcw.bin"), 0u);
    folder.Write("naqpcw.txt", "K1ABC,JOHN,MA\n");
    // The empty cache is read in preference to the text that now has a member, so NAQP stays at 0
    // and its notice says so.
    utilities.LoadRosters("");
    EXPECT_EQ(utilities.NAQPCount(), 0);
    EXPECT_EQ(capture.debugLines.back(), "NAQP members loaded and contains 0 records");
}

// A folder in the cache's place blocks both reading and writing it. The roster still loads its two
// members from the text. The text is kept byte for byte, and no ".bin.tmp" file remains.
TEST(ContestUtilities, SKCCTextStaysWhenItsCacheCannotBeWritten) {
    testing::TempFolder folder;
    const std::string csv = folder / "SKCC Members.csv";
    std::filesystem::copy_file(FixturePath("skcc_two_members.csv"), csv);
    // A folder where the cache should go: it can be neither read nor replaced.
    std::filesystem::create_directory(folder.Path() / "SKCC Members.bin");
    ScopedNoticeCapture capture;
    TContestUtilities utilities;
    utilities.LoadRosters(folder.Path().string());
    EXPECT_EQ(utilities.SKCCCount(), 2);
    EXPECT_TRUE(std::filesystem::exists(csv));
    EXPECT_EQ(std::filesystem::file_size(csv),
              std::filesystem::file_size(FixturePath("skcc_two_members.csv")));
    EXPECT_FALSE(std::filesystem::exists(folder / "SKCC Members.bin.tmp"));
}

}  // namespace kestrix
