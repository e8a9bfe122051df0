/*
 * Holds the fixed tables behind the contest list. The catalogue has one row for each list entry,
 * giving its display name, rules class and best-score slot. The field texts of each rules class
 * are indexed by class number. The two tables are ordered differently, so CatalogueRowOfClass maps
 * a class number back to its list row by searching. Each lookup returns nullptr or -1 for an
 * out-of-range number instead of indexing past the end.
 */
#include "sim/contest_catalogue.h"

#include <initializer_list>

namespace kestrix {

namespace {

// Rows are in list order, and each best-score slot is its row plus one. Example: row 0 is ARRL FD
// with class 3, so CatalogueRowOfClass(kClassARRLFD) returns 0.
constexpr std::array<ContestCatalogueRow, kContestCount> kCatalogue{{
    {"ARRL FD", kClassARRLFD, 1},
    {"ARRL Sweepstakes", kClassARRLSS, 2},
    {"CQ WW", kClassCQWW, 3},
    {"CWOps CWT", kClassCWOps, 4},
    {"EU VHF Field Day", kClassVHF, 5},
    {"IOTA", kClassIOTA, 6},
    {"NAQCC Sprint", kClassNAQCC, 7},
    {"NAQP", kClassNAQP, 8},
    {"SKCC Sprint", kClassSKCC, 9},
    {"WPX", kClassWPX, 10},
}};

// Built from its three groups so that each text sits at its index; unlisted places stay empty.
constexpr FieldTexts MakeFieldTexts(std::string_view title,
                                    std::initializer_list<std::string_view> hints,
                                    std::initializer_list<std::string_view> entryCaptions,
                                    std::initializer_list<std::string_view> parameterCaptions) {
    // Value-initialised, so any place not written below is an empty string_view, which hides its
    // field.
    FieldTexts texts{};
    texts[kFieldTitle] = title;
    int i = kFieldFirstHint;
    // Hints fill places 1 onward in order; the longest lists, five for Sweepstakes and SKCC, end
    // at place 5. Hint n names the field the Spacebar moves to from entry field n. For WPX, hint
    // 1, shown on Callsign, points to Report, and hint 2 points back to Callsign.
    for (std::string_view t : hints) texts[i++] = t;
    i = kFieldFirstEntryCaption;
    for (std::string_view t : entryCaptions) texts[i++] = t;
    // Example, IOTA: hints fill places 1 to 3, entry captions 7 to 9, and "IOTA Reference" place
    // 13. Places 4 to 6, 10 to 12 and 14 to 18 stay empty.
    i = kFieldFirstParameterCaption;
    for (std::string_view t : parameterCaptions) texts[i++] = t;
    return texts;
}

// Indexed by class number.
constexpr std::array<FieldTexts, kContestCount> kFieldTexts{{
    // 0 WPX
    MakeFieldTexts("WPX",
                   {"Press the Spacebar to move to the Report field",
                    "Press the Spacebar to move to the Callsign field"},
                   {"Callsign", "Serial Number"}, {}),
    // 1 CQ WW
    MakeFieldTexts("CQ WW",
                   {"Press the Spacebar to move to the Zone field",
                    "Press the Spacebar to move to the Callsign field"},
                   {"Callsign", "Zone"}, {}),
    // 2 IOTA
    MakeFieldTexts("IOTA",
                   {"Press the Spacebar to move to the Report field",
                    "Press the Spacebar to move to the IOTA field",
                    "Press the Spacebar to move to the Callsign field"},
                   {"Callsign", "Serial Number", "IOTA"}, {"IOTA Reference"}),
    // 3 ARRL FD
    MakeFieldTexts("ARRL FD",
                   {"Press the Spacebar to move to the Classification field",
                    "Press the Spacebar to move to the Section field",
                    "Press the Spacebar to move to the Callsign field"},
                   {"Callsign", "Classification", "Section"}, {"Classification", "Section"}),
    // 4 ARRL Sweepstakes
    MakeFieldTexts("ARRL November Sweepstakes",
                   {"Press the Spacebar to move to the Serial Number field",
                    "Press the Spacebar to move to the Precedence field",
                    "Press the Spacebar to move to the Check field",
                    "Press the Spacebar to move to the Section field",
                    "Press the Spacebar to move to the Callsign field"},
                   {"Callsign", "Serial Number", "Precedence", "Check", "Section"},
                   {"Precedence", "Check", "Section"}),
    // 5 CWOps CWT
    MakeFieldTexts("CWOPs CWT",
                   {"Press the Spacebar to move to the Name field",
                    "Press the Spacebar to move to the Member Number",
                    "Press the Spacebar to move to the Callsign Field"},
                   {"Callsign", "Name", "Member Number"}, {"Name", "Member Number"}),
    // 6 NAQCC Sprint
    MakeFieldTexts("NAQCC Sprint",
                   {"Press the Spacebar to move to the SPC field",
                    "Press the Spacebar to move to the Member Number",
                    "Press the Spacebar to move to the Callsign Field"},
                   {"Callsign", "SPC", "Member Number"}, {"SPC", "Member Number"}),
    // 7 SKCC Sprint
    MakeFieldTexts("SKCC Sprint",
                   {"Press the Spacebar to move to the Report field",
                    "Press the Spacebar to move to the QTH field",
                    "Press the Spacebar to move to the Name Field",
                    "Press the Spacebar to move to the Member Number",
                    "Press the Spacebar to move to the Callsign Field"},
                   {"Callsign", "Report", "QTH", "Name", "Member Number"},
                   {"QTH", "Name", "Member Number"}),
    // 8 EU VHF Field Day
    MakeFieldTexts("VHF Contest",
                   {"Press the Spacebar to move to the Report field",
                    "Press the Spacebar to move to the Serial Number field",
                    "Press the Spacebar to move to the Locator Field"},
                   {"Callsign", "Report", "Serial Number", "Locator"}, {"Locator"}),
    // 9 NAQP
    MakeFieldTexts("NAQP",
                   {"Press the Spacebar to move to the Name field",
                    "Press the Spacebar to move to the Location",
                    "Press the Spacebar to move to the Callsign Field"},
                   {"Callsign", "Name", "Location"}, {"Name", "Location"}),
}};

bool IsClassNumber(int classNumber) {
    // Valid class numbers are 0 to 9, the values of ContestClassNumber.
    return classNumber >= 0 && classNumber < kContestCount;
}

}  // namespace

const std::array<ContestCatalogueRow, kContestCount>& ContestCatalogue() {
    return kCatalogue;
}

const ContestCatalogueRow* CatalogueRow(int row) {
    if (row < 0 || row >= kContestCount) return nullptr;
    return &kCatalogue[static_cast<size_t>(row)];
}

int CatalogueRowOfClass(int classNumber) {
    // Each class 0 to 9 appears in exactly one row, so every valid class finds a row and -1 comes
    // only for other numbers. Example: kClassWPX gives 9.
    for (int row = 0; row < kContestCount; ++row) {
        if (kCatalogue[static_cast<size_t>(row)].ClassNumber == classNumber) return row;
    }
    return -1;
}

const FieldTexts* BuiltInFieldTexts(int classNumber) {
    if (!IsClassNumber(classNumber)) return nullptr;
    // Indexed by class number, not catalogue row: class 3 gives the ARRL FD texts, though ARRL FD
    // is catalogue row 0.
    return &kFieldTexts[static_cast<size_t>(classNumber)];
}

}  // namespace kestrix
