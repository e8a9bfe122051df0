/*
 * Checks the byte layout of key tables, where each record is a 32-byte key name, a 32-byte label,
 * a 4-byte action and 32 bytes of Morse text, fifteen records to a table. The fixture serialises
 * the built-in table of every contest end to end into one buffer, which the tests then slice by
 * record or parse back. The other tests feed ParseKeyTable made-up, short, long and unterminated
 * bytes, and check that assigned text is cut and zero-padded and that key codes pick record
 * indices.
 */
#include "sim/key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/contest_catalogue.h"

namespace kestrix {

namespace {

// A text field as it must appear in the file: the text, then zeros to 32 bytes.
std::string Field(const std::string& text) {
    // For example Field("CQ") is "CQ" followed by 30 zero bytes; every call here passes at most 32
    // characters.
    return text + std::string(32 - text.size(), '\0');
}

// The action as stored is four bytes, low byte first, so a code below 256 fills the first byte and
// three zeros.
std::string Action(uint8_t code) {
    return std::string{static_cast<char>(code), '\0', '\0', '\0'};
}

// The ten built-in tables written as one key file: class 0 first.
class BuiltInKeyFile : public ::testing::Test {
protected:
    // Tables are appended in class order, so table c starts at c times kKeyTableSize in file_.
    void SetUp() override {
        for (int c = 0; c < kContestCount; ++c) {
            const KeyTable* table = BuiltInKeyTable(c);
            ASSERT_NE(table, nullptr);
            KeyTableBytes bytes = SerialiseKeyTable(*table);
            file_.append(bytes.begin(), bytes.end());
        }
    }

    // With 1500-byte tables of 100-byte records, class 2 record 14 starts at 2*1500 + 14*100 =
    // 4400.
    std::string Record(int classNumber, int record) const {
        return file_.substr(kKeyTableSize * static_cast<size_t>(classNumber) +
                                KeyAssignment::kSize * static_cast<size_t>(record),
                            KeyAssignment::kSize);
    }

    KeyTable Parsed(int classNumber) const {
        // The chars are viewed as unsigned bytes so that one table's slice can go to ParseKeyTable
        // without a copy.
        auto* data = reinterpret_cast<const uint8_t*>(file_.data());
        return ParseKeyTable(std::span<const uint8_t>(
            data + kKeyTableSize * static_cast<size_t>(classNumber), kKeyTableSize));
    }

    std::string file_;
};

TEST_F(BuiltInKeyFile, RecordsAreByteExact) {
    struct Case {
        int classNumber;
        int record;
        std::string name, label;
        uint8_t action;
        std::string text;
    };
    const Case cases[] = {
        {kClassARRLSS, 12, "Insert", "&Ins", 8, "%c %n %d %m %h %s"},
        {kClassIOTA, 14, "+", "+", 10, "TU %m %i"},
        {kClassIOTA, 2, "F3", "Confirm", 3, "TU %m %i"},
        {kClassCQWW, 14, "+", "+", 10, "TU %m"},
        {kClassWPX, 0, "F1", "CQ", 1, "CQ Test %M"},
        {kClassARRLFD, 7, "F8", "QSOB4", 0, ""},
        {kClassVHF, 12, "Insert", "&Ins", 8, "%c %t %n %R"},
        {kClassNAQP, 13, "Enter", "Enter", 9, ""},
        {kClassSKCC, 5, "F6", "CL?", 6, "Cl?"},
    };
    // Ten tables of fifteen 100-byte records.
    EXPECT_EQ(file_.size(), 15000u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.classNumber << " record " << c.record);
        EXPECT_EQ(Record(c.classNumber, c.record),
                  Field(c.name) + Field(c.label) + Action(c.action) + Field(c.text));
    }
}

TEST_F(BuiltInKeyFile, EveryTextIsZeroEndedAndZeroPadded) {
    // Tables hold only whole records, so stepping by the record size from zero reaches every
    // record of every table.
    for (size_t offset = 0; offset < file_.size(); offset += KeyAssignment::kSize) {
        for (size_t field : {KeyAssignment::kKeyNameOffset, KeyAssignment::kKeyLabelOffset,
                             KeyAssignment::kMorseTextOffset}) {
            std::string bytes = file_.substr(offset + field, KeyText::kSize);
            size_t end = bytes.find('\0');
            ASSERT_NE(end, std::string::npos) << "record at " << offset;
            EXPECT_EQ(bytes.find_first_not_of('\0', end), std::string::npos)
                << "record at " << offset << " field " << field;
        }
    }
}

TEST_F(BuiltInKeyFile, KeysCommonToEveryContest) {
    const char* names[] = {"F1", "F2",  "F3",  "F4",  "F5",     "F6",    "F7", "F8",
                           "F9", "F10", "F11", "F12", "Insert", "Enter", "+"};
    for (int c = 0; c < kContestCount; ++c) {
        SCOPED_TRACE(c);
        KeyTable table = Parsed(c);
        // Parsing the serialised bytes must give back the built-in table exactly.
        EXPECT_EQ(table, *BuiltInKeyTable(c));
        for (int r = 0; r < kKeyTableRecords; ++r) EXPECT_EQ(table[r].KeyName.Text(), names[r]);
        EXPECT_EQ(table[0].Action, kActionSendCQ);  // F1 is the CQ key
        EXPECT_EQ(table[0].KeyLabel.Text(), "CQ");
        for (int r = 1; r < kKeyTableRecords; ++r) EXPECT_NE(table[r].Action, kActionSendCQ);
        EXPECT_EQ(table[1].KeyLabel.Text(), "Report");
        EXPECT_EQ(table[12].Action, kActionSendCallNumberReport);
        for (int r = 7; r <= 11; ++r) {
            EXPECT_EQ(table[r].Action, kActionUnassigned);
            EXPECT_EQ(table[r].MorseText.Text(), "");
        }
        EXPECT_EQ(table[13].Action, kActionLogQso);
        EXPECT_EQ(table[13].MorseText.Text(), "");
        EXPECT_EQ(table[14].MorseText, table[2].MorseText);  // "+" confirms as F3 does
    }
    // Class numbers outside 0 to 9 have no built-in table.
    EXPECT_EQ(BuiltInKeyTable(-1), nullptr);
    EXPECT_EQ(BuiltInKeyTable(10), nullptr);
}

TEST(KeyTable, AnyBytesParseAndWriteBackUnchanged) {
    std::vector<uint8_t> bytes(kKeyTableSize);
    // As i*37+11 wraps past 255, bytes also land after each text's first zero, so the round trip
    // holds only if parsing keeps whole fields and not just their text.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    KeyTableBytes again = SerialiseKeyTable(ParseKeyTable(bytes));
    EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
}

TEST(KeyTable, ActionIsLittleEndianAndSigned) {
    std::vector<uint8_t> bytes(kKeyTableSize, 0);
    // The bytes 0A then 01 read low byte first give 0x010A, which is 266.
    bytes[KeyAssignment::kActionOffset] = 0x0A;
    bytes[KeyAssignment::kActionOffset + 1] = 0x01;  // record 0: 0x010A
    for (size_t i = 0; i < 4; ++i)
        bytes[KeyAssignment::kSize + KeyAssignment::kActionOffset + i] = 0xFF;
    KeyTable table = ParseKeyTable(bytes);
    EXPECT_EQ(table[0].Action, 0x010A);
    EXPECT_EQ(table[1].Action, -1);
    // Codes with no action text, negative or unknown like 12, give an empty string.
    EXPECT_EQ(KeyActionText(table[1].Action), "");
    EXPECT_EQ(KeyActionText(kActionSendCallNumberReport), "Send Call, Number,  Report");
    EXPECT_EQ(KeyActionText(kActionProgressLogging), "Progress Logging of QSO");
    EXPECT_EQ(KeyActionText(12), "");
}

TEST(KeyTable, ShortInputFillsOnlyTheStart) {
    const KeyTable& builtIn = *BuiltInKeyTable(kClassARRLSS);
    KeyTableBytes full = SerialiseKeyTable(builtIn);

    EXPECT_EQ(ParseKeyTable({}), KeyTable{});

    // A file cut in the middle of the second record's label.
    KeyTable cut = ParseKeyTable(std::span<const uint8_t>(full.data(), 150));
    EXPECT_EQ(cut[0], builtIn[0]);
    EXPECT_EQ(cut[1].KeyName.Text(), "F2");
    EXPECT_EQ(cut[1].KeyLabel.Text(), "Report");  // its 18 bytes arrived, with the zero
    EXPECT_EQ(cut[1].Action, 0);
    EXPECT_EQ(cut[1].MorseText.Text(), "");
    for (int r = 2; r < kKeyTableRecords; ++r) EXPECT_EQ(cut[r], KeyAssignment{});

    // Bytes past the table are not read into it.
    std::vector<uint8_t> longer(full.begin(), full.end());
    // Input longer than kKeyTableSize is read only up to that size.
    longer.resize(kKeyTableSize + 100, 0x41);
    EXPECT_EQ(ParseKeyTable(longer), builtIn);
}

TEST(KeyTable, TextWithoutEndingZeroStopsAtItsField) {
    std::vector<uint8_t> bytes(kKeyTableSize, 0);
    // The first 64 bytes cover record 0's name and label, and neither has a zero.
    std::fill_n(bytes.begin(), 64, 'A');  // name and label unended
    std::fill_n(bytes.begin() + KeyAssignment::kMorseTextOffset, 32, 'B');
    bytes[KeyAssignment::kSize] = 'C';  // next record's name
    KeyTable table = ParseKeyTable(bytes);
    // Text() stops at the end of the 32-byte field rather than running on into the label.
    EXPECT_EQ(table[0].KeyName.Text(), std::string(32, 'A'));
    EXPECT_EQ(table[0].KeyLabel.Text(), std::string(32, 'A'));
    EXPECT_EQ(table[0].MorseText.Text(), std::string(32, 'B'));
    EXPECT_EQ(table[1].KeyName.Text(), "C");
}

TEST(KeyTable, AssignedTextKeepsThirtyOneCharactersAndZeroesTheRest) {
    KeyAssignment key;
    key.MorseText = std::string(40, 'x');
    // Assigning 40 characters keeps 31, so that the last byte holds the ending zero.
    EXPECT_EQ(key.MorseText.Text(), std::string(31, 'x'));
    EXPECT_EQ(key.MorseText.Bytes()[31], '\0');

    key.KeyLabel = "Longer label";
    // The shorter text must zero the rest of the field, or the serialised label would still carry
    // the tail of "Longer label".
    key.KeyLabel = "CQ";
    KeyTable table{};
    table[0] = key;
    KeyTableBytes bytes = SerialiseKeyTable(table);
    std::string label(bytes.begin() + KeyAssignment::kKeyLabelOffset,
                      bytes.begin() + KeyAssignment::kKeyLabelOffset + 32);
    EXPECT_EQ(label, Field("CQ"));
}

TEST(KeyTable, KeyCodesSelectRecords) {
    // Codes 112 to 123 pick records 0 to 11 (F1 to F12), 45 the Insert record, 13 Enter and 43
    // "+"; codes just outside that range, and others, give -1.
    const std::pair<int, int> cases[] = {{112, 0}, {114, 2},  {123, 11}, {45, 12}, {13, 13},
                                         {43, 14}, {111, -1}, {124, -1}, {0, -1},  {32, -1}};
    for (auto [code, record] : cases)
        EXPECT_EQ(KeyRecordIndex(static_cast<KeyCode>(code)), record) << code;
}

}  // namespace

}  // namespace kestrix
