/*
 * Tests the Morse table and its timing helpers. FindMorseEntry maps a character, in either case,
 * to its pattern, and characters with no pattern get the space pattern. PieceUnits gives a piece's
 * length in units, trailing gap included. UnitFrames turns WPM into frames per unit. PieceLayout
 * places the marks in frames and gives the piece's total length.
 */
#include "audio/morse_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrix {

TEST(MorseTable, PatternsAndPieceUnits) {
    struct Case {
        char c;
        const char* pattern;
        int units;
    };
    // A dot is 1 unit and a dash 3, with 1 unit between elements and 3 after the character. For
    // 'A': 1 + 1 + 3 + 3 = 8. The space pattern is 7 units.
    const Case cases[] = {
        {'A', ".-", 8},     {'b', "-...", 12},  {'E', ".", 4},      {'e', ".", 4},
        {'J', ".---", 16},  {'O', "---", 14},   {'Q', "--.-", 16},  {'T', "-", 6},
        {'Y', "-.--", 16},  {'Z', "--..", 14},  {'0', "-----", 22}, {'1', ".----", 20},
        {'5', ".....", 12}, {'9', "----.", 20}, {'/', "-..-.", 16}, {'?', "..--..", 18},
        {' ', " ", 7},      {'.', " ", 7},      {',', " ", 7},      {'@', " ", 7},
        {'+', " ", 7},      {'-', " ", 7},      {'\n', " ", 7},     {'\xE9', " ", 7},
    };
    for (const Case& k : cases) {
        const MorseTableEntry& e = FindMorseEntry(k.c);
        EXPECT_EQ(e.Pattern, k.pattern) << "character " << static_cast<int>(k.c);
        EXPECT_EQ(PieceUnits(e.Pattern), k.units) << "character " << static_cast<int>(k.c);
    }
    // The idle piece is one unit with no marks.
    EXPECT_EQ(PieceUnits(IdleMorseEntry().Pattern), 1);
    // Every letter and digit has its own pattern.
    for (char c = 'a'; c <= 'z'; ++c) EXPECT_NE(FindMorseEntry(c).Pattern, " ") << c;
    for (char c = '0'; c <= '9'; ++c) EXPECT_NE(FindMorseEntry(c).Pattern, " ") << c;
}

TEST(MorseTable, UnitFramesRoundsTheUnitDown) {
    // Each result is 52 920 divided by the WPM, rounded down: 52920 / 25 = 2116.8 gives 2116. Zero
    // or negative WPM gives 0.
    const std::pair<int, int> cases[] = {{15, 3528}, {20, 2646}, {25, 2116}, {30, 1764},
                                         {35, 1512}, {40, 1323}, {2, 26460}, {0, 0}, {-5, 0}};
    for (auto [wpm, frames] : cases) EXPECT_EQ(UnitFrames(wpm), frames) << wpm << " WPM";
}

TEST(MorseTable, LayoutOfLetterAAt20Wpm) {
    MorseLayout a = PieceLayout(FindMorseEntry('A').Pattern, UnitFrames(20));
    ASSERT_EQ(a.marks.size(), 2u);
    EXPECT_EQ(a.marks[0].start, 0);
    EXPECT_EQ(a.marks[0].length, 2646);  // frames 0..2645
    EXPECT_EQ(a.marks[1].start, 5292);
    // The dash starts after the dot and one gap (2 * 2646) and lasts 3 * 2646 frames; the piece is
    // 8 * 2646.
    EXPECT_EQ(a.marks[1].length, 7938);  // frames 5292..13229: the dash is 3 rounded units
    EXPECT_EQ(a.frames, 21168);
}

TEST(MorseTable, WordTimingAndDegenerateSpeeds) {
    auto frames = [](const std::string& text, int wpm) {
        int total = 0;
        for (char c : text) total += PieceLayout(FindMorseEntry(c).Pattern, UnitFrames(wpm)).frames;
        return total;
    };
    // P 14 + A 8 + R 10 + I 6 + S 8 + space 7 = 53 units, and 53 * 2646 = 140238.
    EXPECT_EQ(frames("PARIS ", 20), 140238);
    // A 8 + space 7 + B 12 = 27 units.
    EXPECT_EQ(frames("A B", 20), 27 * 2646);
    // 22 units of 26 460 frames.
    EXPECT_EQ(frames("0", 2), 582120);  // the longest piece still fits a 882 000-frame buffer
    EXPECT_EQ(PieceLayout(IdleMorseEntry().Pattern, 3528).frames, 3528);
    EXPECT_TRUE(PieceLayout(IdleMorseEntry().Pattern, 3528).marks.empty());

    MorseLayout none = PieceLayout(".-", UnitFrames(0));
    EXPECT_TRUE(none.marks.empty());
    EXPECT_EQ(none.frames, 0);

    MorseLayout dash = PieceLayout("-", UnitFrames(25));
    // The dash is three times the rounded unit: 3 * 2116.
    EXPECT_EQ(dash.marks[0].length, 6348);
    EXPECT_EQ(PieceLayout(".", UnitFrames(25)).marks[0].length, 2116);
}

}  // namespace kestrix
