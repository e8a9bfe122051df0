#pragma once

#include <array>
#include <string_view>

namespace kestrix {

// Class numbers: select a rules class, index the key tables of the key file, and are the type
// codes the pile-up manager is built with.
enum ContestClassNumber : int {
    kClassWPX = 0,
    kClassCQWW = 1,
    kClassIOTA = 2,
    kClassARRLFD = 3,
    kClassARRLSS = 4,
    kClassCWOps = 5,
    kClassNAQCC = 6,
    kClassSKCC = 7,
    kClassVHF = 8,
    kClassNAQP = 9,
};
inline constexpr int kContestCount = 10;

// Every contest but the VHF one can be worked with a second radio.
inline constexpr bool HasSecondRadio(int classNumber) {
    return classNumber != kClassVHF;
}

// ---- The catalogue: one row per entry of the window's contest list, in list order.

struct ContestCatalogueRow {
    std::string_view DisplayName;
    int ClassNumber;
    int BestScoreSlot;  // 1 to 10
};

const std::array<ContestCatalogueRow, kContestCount>& ContestCatalogue();

// The row at a list index; nullptr outside 0 to 9.
const ContestCatalogueRow* CatalogueRow(int row);
// The list index of a class number; -1 for a number that is no contest's.
int CatalogueRowOfClass(int classNumber);

// ---- Field texts of each rules class.

// [0] title; [1]..[6] hints (text n is shown while entry field n has the focus); [7]..[12]
// captions of the entry fields; [13]..[18] captions of the operator's parameter edits. An
// empty caption hides its field.
inline constexpr int kFieldTextCount = 19;
inline constexpr int kFieldTitle = 0;
inline constexpr int kFieldFirstHint = 1;
inline constexpr int kFieldFirstEntryCaption = 7;
inline constexpr int kFieldFirstParameterCaption = 13;
using FieldTexts = std::array<std::string_view, kFieldTextCount>;

// The field texts of a class; nullptr for a number that is no contest's.
const FieldTexts* BuiltInFieldTexts(int classNumber);

}  // namespace kestrix
