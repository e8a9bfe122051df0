#include "trainer/key_file.h"

#include <gtest/gtest.h>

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

    EXPECT_EQ(LoadKeyFile(folder_), tables);
}

TEST_F(KeyFileTest, ShortFileBadActionsAndUnendedFieldsLoadSafely) {
    std::string bytes = SerialiseKeyFile(DefaultKeyTables());
    const auto putAction = [&bytes](size_t record, int32_t action) {
        for (size_t i = 0; i < 4; ++i)
            bytes[record * KeyAssignment::kSize + KeyAssignment::kActionOffset + i] =
                static_cast<char>((static_cast<uint32_t>(action) >> (8 * i)) & 0xFF);
    };
    putAction(0, 99);
    putAction(2, -1);
    putAction(3, 11);
    bytes.replace(KeyAssignment::kSize + KeyAssignment::kKeyLabelOffset, 32, 32, 'X');
    bytes.resize(kKeyTableSize + 150);  // all of class 0, and a record and a half of class 1
    WriteFile(bytes);

    const KeyTables tables = LoadKeyFile(folder_);
    EXPECT_EQ(tables[0][0].Action, kActionUnassigned);
    EXPECT_EQ(tables[0][2].Action, kActionUnassigned);
    EXPECT_EQ(tables[0][3].Action, kActionProgressLogging);
    EXPECT_EQ(tables[0][1].KeyLabel.Text(), std::string(32, 'X'));
    EXPECT_EQ(tables[0][1].MorseText.Text(), "5nn %n");  // the next field is its own
    EXPECT_EQ(tables[1][0], DefaultKeyTables()[1][0]);
    EXPECT_EQ(tables[1][1].KeyName.Text(), "F2");  // the half record keeps what it has
    EXPECT_EQ(tables[1][1].MorseText.Text(), "");
    for (size_t c = 2; c < tables.size(); ++c)
        for (const KeyAssignment& key : tables[c]) EXPECT_EQ(key, KeyAssignment{});
    EXPECT_EQ(notices_.debugLines.size(), 1u);
    EXPECT_EQ(FileBytes(), bytes);  // read, never rewritten
}

TEST_F(KeyFileTest, UnwritableFolderIsReportedAndTheTablesStayUsable) {
    const fs::path notAFolder = folder_ / "file";
    std::ofstream(notAFolder) << "x";

    EXPECT_EQ(LoadKeyFile(notAFolder), DefaultKeyTables());
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].caption, "Kestrix");
    EXPECT_NE(notices_.notices[0].text.find("Cannot write the key assignments"), std::string::npos);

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
