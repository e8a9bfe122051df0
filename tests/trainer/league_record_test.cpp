/*
 * Tests the league score record: its fields joined by bars, its bytes encoded as bit-reversed
 * lower-case hex, the user name stripped of bars, and the check of the server's answer.
 */
#include "trainer/league_record.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(LeagueRecord, EncodesEachByteBitReversedAsLowerCaseHex) {
    // For a, 0x61 is 01100001, and reversed, 10000110 is 86; zero bytes still give two digits.
    const struct {
        std::string_view text;
        const char* hex;
    } cases[] = {
        {"abc", "8646c6"},
        {"|", "3e"},
        {"1", "8c"},
        {std::string_view("\x00\x01\x0f\x80\xff", 5), "0080f001ff"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeLeagueRecord(c.text), c.hex) << c.hex;
}

TEST(LeagueRecord, HoldsSlotNameCountsAndScoreInOrder) {
    const std::string record = LeagueRecord({3, "abc", 40, 2, 215});
    EXPECT_EQ(record, "3|abc|40|2|215");
    // 14 bytes of text and the ending zero: 30 digits.
    EXPECT_EQ(LeagueUpdateArgument({3, "abc", 40, 2, 215}), "cc3e8646c63e2c0c3e4c3e4c8cac00");
}

TEST(LeagueRecord, ALongNameIsShortenedSoThatTheNumbersArriveWhole) {
    const std::string record = LeagueRecord({10, std::string(300, 'x'), 123, 45, 2147483647});
    // The record stops one short of kLeagueRecordMax; the name is cut, never the numbers.
    EXPECT_EQ(record.size(), kLeagueRecordMax - 1);
    EXPECT_EQ(record.substr(0, 4), "10|x");
    EXPECT_EQ(record.substr(record.size() - 19), "x|123|45|2147483647");
}

TEST(LeagueRecord, TheNameIsTheChosenOneOrTheCallsignWithoutBars) {
    // A chosen name wins over the callsign, and bars are removed from either so that they cannot
    // split the fields.
    EXPECT_EQ(LeagueUserName("", "DQ9XJW"), "DQ9XJW");
    EXPECT_EQ(LeagueUserName("", "K1|ABC"), "K1ABC");
    EXPECT_EQ(LeagueUserName("|Jo|e|", "K1ABC"), "Joe");
    EXPECT_EQ(LeagueRecord({1, LeagueUserName("a|b", ""), 0, 0, 0}), "1|ab|0|0|0");
}

TEST(LeagueRecord, OnlyTheBracketedMarkerAnywhereInTheAnswerMeansSuccess) {
    // Only the exact, case-sensitive >Success< counts, which markup such as <b>Success</b>
    // produces; extra words or spaces inside the brackets do not.
    const struct {
        const char* answer;
        bool success;
    } cases[] = {
        {">Success<", true},
        {"<html>\r\n<body><p>Score >Success< stored</p></body>\n</html>", true},
        {"line one\nline two\r\n<b>Success</b>\n", true},  // markup makes the marker
        {"<b>Update Success</b>", false},
        {"Success", false},
        {">success<", false},
        {"> Success<", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LeagueAnswerSucceeded(c.answer), c.success) << c.answer;
}

}  // namespace
}  // namespace kestrix
