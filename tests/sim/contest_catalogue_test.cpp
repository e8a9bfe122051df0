/*
 * Checks the contest catalogue: rows and class numbers look each other up in both directions, each
 * row's best-score slot is its row plus one, and out-of-range lookups return null or -1. It also
 * checks that the built-in field texts of each class sit at fixed indexes, with empty strings
 * marking unused places.
 */
#include "sim/contest_catalogue.h"

#include <gtest/gtest.h>

namespace kestrix {

namespace {

TEST(ContestCatalogue, RowsAndClassNumbersLookUpBothWays) {
    struct Case {
        int row;
        const char* name;
        int classNumber;
        int slot;
    };
    const Case cases[] = {
        {0, "ARRL FD", kClassARRLFD, 1}, {1, "ARRL Sweepstakes", kClassARRLSS, 2},
        {5, "IOTA", kClassIOTA, 6},      {7, "NAQP", kClassNAQP, 8},
        {9, "WPX", kClassWPX, 10},
    };
    for (const Case& c : cases) {
        const ContestCatalogueRow* row = CatalogueRow(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->DisplayName, c.name);
        EXPECT_EQ(row->ClassNumber, c.classNumber);
        EXPECT_EQ(row->BestScoreSlot, c.slot);
        EXPECT_EQ(CatalogueRowOfClass(c.classNumber), c.row);
    }
    // Every class number and every slot belongs to exactly one row.
    for (int classNumber = 0; classNumber < kContestCount; ++classNumber) {
        int row = CatalogueRowOfClass(classNumber);
        ASSERT_GE(row, 0);
        EXPECT_EQ(ContestCatalogue()[row].ClassNumber, classNumber);
        EXPECT_EQ(ContestCatalogue()[row].BestScoreSlot, row + 1);
    }
    EXPECT_EQ(CatalogueRow(-1), nullptr);
    // Row 10 is one past the last of the ten rows.
    EXPECT_EQ(CatalogueRow(10), nullptr);
    EXPECT_EQ(CatalogueRowOfClass(10), -1);
}

TEST(ContestCatalogue, FieldTextsSitAtTheirIndexes) {
    const FieldTexts* ss = BuiltInFieldTexts(kClassARRLSS);
    ASSERT_NE(ss, nullptr);
    EXPECT_EQ((*ss)[0], "ARRL November Sweepstakes");
    EXPECT_EQ((*ss)[5], "Press the Spacebar to move to the Callsign field");
    // Empty texts mark indexes the contest does not use.
    EXPECT_EQ((*ss)[6], "");
    EXPECT_EQ((*ss)[11], "Section");
    EXPECT_EQ((*ss)[12], "");
    EXPECT_EQ((*ss)[13], "Precedence");
    EXPECT_EQ((*ss)[15], "Section");
    EXPECT_EQ((*ss)[16], "");

    const FieldTexts* vhf = BuiltInFieldTexts(kClassVHF);
    EXPECT_EQ((*vhf)[0], "VHF Contest");
    EXPECT_EQ((*vhf)[10], "Locator");
    EXPECT_EQ((*vhf)[13], "Locator");
    EXPECT_EQ((*vhf)[14], "");

    EXPECT_EQ((*BuiltInFieldTexts(kClassCQWW))[13], "");  // no parameter edits
    EXPECT_EQ((*BuiltInFieldTexts(kClassCWOps))[0], "CWOPs CWT");
    // Index 7 holds the callsign label in every class.
    for (int c = 0; c < kContestCount; ++c) EXPECT_EQ((*BuiltInFieldTexts(c))[7], "Callsign");
    EXPECT_EQ(BuiltInFieldTexts(10), nullptr);
}

}  // namespace

}  // namespace kestrix
