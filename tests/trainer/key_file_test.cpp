/*
 * Tests loading and saving the key-assignment file, which holds one fixed-size table per contest,
 * laid end to end. Loading writes the built-in tables when the file is missing and replaces only
 * the tables that fail to read. It then keeps the old bytes in a .damaged copy, rewrites the file
 * and tells the user once. When the file or the folder cannot be used, the built-in tables are
 * returned with a notice, and saving goes through a temporary file so a failed save leaves the old
 * file whole. The fixture points every call at a temp folder and captures the notices.
 */
#include "trainer/key_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/notices.h"
#include "refdata/text.h"
#include "support/temp_folder.h"

namespace kestrix {
namespace {

namespace fs = std::filesystem;

class KeyFileTest : public ::testing::Test {
protected:
    fs::path File() const { return folder_ / kKeyFileName; }
    std::string FileBytes() const {
        std::string bytes;
        ReadFileBytes(File(), bytes);
        return bytes;
    }
    void WriteFile(const std::string& bytes) const {
        std::ofstream(File(), std::ios::binary) << bytes;
    }

    testing::TempFolder temp_{"kestrix-keys-"};
    const fs::path& folder_ = temp_.Path();
    ScopedNoticeCapture notices_;
};

TEST_F(KeyFileTest, FirstStartWritesTheTenDefaultTablesAndReadsThemBack) {
    const KeyTables tables = LoadKeyFile(folder_);
    EXPECT_EQ(tables, DefaultKeyTables());
    const std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), kKeyFileSize);
    EXPECT_EQ(bytes, SerialiseKeyFile(DefaultKeyTables()));
    // Class 0 (WPX) first; its F1 is "CQ Test %M".
    EXPECT_EQ(bytes.substr(0, 2), "F1");
    EXPECT_EQ(tables[kClassWPX][0].MorseText.Text(), "CQ Test %M");
    EXPECT_EQ(tables[kClassARRLFD][7].KeyLabel.Text(), "QSOB4");
    EXPECT_TRUE(notices_.notices.empty());

    // A second load reads the file just written, with no notice.
    EXPECT_EQ(LoadKeyFile(folder_), tables);
}

// The user's tables: every contest with an edited key, WPX's F2 label filling its field
// without an ending zero.
KeyTables UserTables() {
    KeyTables tables = DefaultKeyTables();
    // Record 8, the F9 key, is edited in every table so that each contest differs from its
    // built-in table and any reset shows.
    for (KeyTable& table : tables) table[8] = {"F9", "QRZ", kActionSendCQ, "QRZ %M"};
    tables[kClassWPX][1].KeyLabel = KeyText::FromBytes(std::array<uint8_t, 32>{
        'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X',
        'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'});
    return tables;
}

// A table that cannot be read would leave its contest without keys: it is the built-in one
// again, the user is told once which contests were reset, and the file as it was is kept
// beside it before the tables in force are written back. Readable tables keep every edit.
TEST_F(KeyFileTest, UnreadableTablesAreBuiltInAgainAndTheFileIsKeptBesideIt) {
    const std::string user = SerialiseKeyFile(UserTables());
    // Copies the user's bytes with one stretch overwritten at an offset, keeping the length.
    const auto changed = [&user](size_t offset, const std::string& bytes) {
        std::string file = user;
        file.replace(offset, bytes.size(), bytes);
        return file;
    };
    // Offset of the third record, F3, in the ARRL SS table: tables lie end to end, with records of
    // kSize bytes within each.
    const size_t ssF3 = kClassARRLSS * kKeyTableSize + 2 * KeyAssignment::kSize;
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> reset;
    };
    // A cut inside the second table keeps the first one whole; extra bytes at the end keep every
    // table and leave the file as it was.
    const Case cases[] = {
        {"empty", "", all},
        {"cut inside CQ WW's table",
         user.substr(0, kKeyTableSize + 150),
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"zeros", std::string(kKeyFileSize, '\0'), all},
        {"garbage", std::string(kKeyFileSize, '\xA5'), all},
        {"an action code outside 0..11", changed(ssF3 + KeyAssignment::kActionOffset, "\x63"), {4}},
        {"a record that is not its key", changed(ssF3, "F4"), {4}},
        {"a longer file", user + "more", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the previous case's copy lets each case's copy take the plain .damaged name.
        fs::remove(File().string() + ".damaged");
        WriteFile(c.bytes);
        notices_.notices.clear();

        const KeyTables tables = LoadKeyFile(folder_);
        for (int contest = 0; contest < kContestCount; ++contest) {
            const bool reset = std::find(c.reset.begin(), c.reset.end(), contest) != c.reset.end();
            EXPECT_EQ(tables[contest], (reset ? DefaultKeyTables() : UserTables())[contest])
                << contest;
        }
        if (c.reset.empty()) {
            EXPECT_TRUE(notices_.notices.empty());
            // With nothing reset the file is not rewritten, so its extra bytes remain.
            EXPECT_EQ(FileBytes(), c.bytes);
            continue;
        }
        ASSERT_EQ(notices_.notices.size(), 1u);
        const std::string& told = notices_.notices[0].text;
        for (int contest : c.reset)
            EXPECT_NE(told.find(CatalogueRow(CatalogueRowOfClass(contest))->DisplayName),
                      std::string::npos)
                << told;
        std::string kept;
        ASSERT_TRUE(ReadFileBytes(File().string() + ".damaged", kept));
        EXPECT_EQ(kept, c.bytes);
        // The rewritten file holds the tables in force, so the next load finds nothing to reset.
        EXPECT_EQ(FileBytes(), SerialiseKeyFile(tables));

        EXPECT_EQ(LoadKeyFile(folder_), tables);  // told once: the file now reads
        EXPECT_EQ(notices_.notices.size(), 1u);
    }
}

TEST_F(KeyFileTest, TheMessageNamesTheContestsAndAnEarlierCopyIsNeverOverwritten) {
    // With the first four tables zeroed, classes 0 to 3 are reset; the message lists them as ARRL
    // FD, CQ WW, IOTA and WPX, so not in class order, since WPX is class 0.
    WriteFile(std::string(kKeyTableSize * 4, '\0') +
              SerialiseKeyFile(UserTables()).substr(kKeyTableSize * 4));
    LoadKeyFile(folder_);
    const std::string path = File().string();
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].caption, "Kestrix");
    EXPECT_EQ(notices_.notices[0].text,
              "The key assignments of ARRL FD, CQ WW, IOTA and WPX in\n" + path +
                  "\ncould not be read, so these contests have the built-in keys again.\n\nThe "
                  "file as it was is kept as\n" +
                  path + ".damaged");

    // An empty file is damaged again; the earlier .damaged copy is kept and the new copy takes
    // .damaged-2.
    WriteFile("");
    LoadKeyFile(folder_);
    std::string first, second;
    ASSERT_TRUE(ReadFileBytes(path + ".damaged", first));
    ASSERT_TRUE(ReadFileBytes(path + ".damaged-2", second));
    EXPECT_EQ(first.size(), kKeyFileSize);
    EXPECT_EQ(second, "");
}

TEST_F(KeyFileTest, AFileThatCannotBeReadIsLeftAloneAndTheBuiltInKeysServe) {
    // A folder where the file should be cannot be read as a file, and nothing is copied beside it.
    fs::create_directory(File());
    EXPECT_EQ(LoadKeyFile(folder_), DefaultKeyTables());
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_NE(notices_.notices[0].text.find("Cannot read the key assignments"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_FALSE(fs::exists(File().string() + ".damaged"));
}

TEST_F(KeyFileTest, UnwritableFolderIsReportedAndTheTablesStayUsable) {
    const fs::path notAFolder = folder_ / "file";
    // A regular file where the folder should be makes writing fail.
    std::ofstream(notAFolder) << "x";

    EXPECT_EQ(LoadKeyFile(notAFolder), DefaultKeyTables());
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].caption, "Kestrix");
    EXPECT_NE(notices_.notices[0].text.find("Cannot write the key assignments"), std::string::npos);

    // A failed save returns false and reports under the caption the caller passes.
    EXPECT_FALSE(SaveKeyFile(notAFolder, DefaultKeyTables(), "Keystroke Editor"));
    ASSERT_EQ(notices_.notices.size(), 2u);
    EXPECT_EQ(notices_.notices[1].caption, "Keystroke Editor");
}

TEST_F(KeyFileTest, SaveReplacesTheWholeFileOrLeavesTheOldOneWhole) {
    KeyTables tables = DefaultKeyTables();
    tables[kClassCQWW][1].MorseText = "5nn 14";
    ASSERT_TRUE(SaveKeyFile(folder_, tables, "Keystroke Editor"));
    EXPECT_EQ(LoadKeyFile(folder_), tables);

    // The temporary file cannot be made: the save fails and the saved file is untouched.
    fs::create_directory(folder_ / (std::string(kKeyFileName) + ".tmp"));
    KeyTables edited = tables;
    edited[kClassCQWW][1].MorseText = "5nn 40";
    EXPECT_FALSE(SaveKeyFile(folder_, edited, "Keystroke Editor"));
    EXPECT_EQ(FileBytes(), SerialiseKeyFile(tables));
}

}  // namespace
}  // namespace kestrix
