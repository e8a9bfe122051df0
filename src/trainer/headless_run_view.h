/*
 * Implements RunView by keeping every setting in public members, so a headless run or a test can
 * read the page state directly after driving the trainer. Setters overwrite, the log appends, and
 * ClearDrillLogs does nothing.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "trainer/run_view.h"

namespace kestrix {

// The run page as plain values: what a headless run, its operator and the tests read.
class HeadlessRunView final : public RunView {
public:
    std::string EntryText(int field) const override;
    void SetEntryText(int field, const std::string& text) override;
    void ShowEntryField(int field, bool visible, const std::string& caption) override;
    int FocusedField() const override { return focus; }
    // The focus is stored as given, with no range check, unlike the entry-field setters.
    void FocusEntryField(int field) override { focus = field; }

    void SetHint(const std::string& text) override { hint = text; }
    void AppendLogLine(const std::string& line) override { log.push_back(line); }
    void ClearLog() override { log.clear(); }
    void ClearDrillLogs() override {}
    void SetScoreLine(const std::string& text) override { scoreLine = text; }
    void SetClockText(const std::string& text) override { clockText = text; }
    void ShowClock(bool visible) override { clockVisible = visible; }
    void SetButtonCaption(int button, const std::string& caption) override;
    void ShowLeagueTableButton(const std::string& caption) override;
    // Only clears the flag; the caption is left as it was.
    void HideLeagueTableButton() override { leagueTableVisible = false; }
    void BestScoreCompared(int bestScoreSlot, int score, bool higher) override;

    // Reads the visible array, giving false for an index out of range.
    bool Visible(int field) const;

    std::array<std::string, kEntryFieldCount> entries;
    // Value-initialised, so every field starts hidden, while focus starts on kOtherControl.
    std::array<bool, kEntryFieldCount> visible{};
    std::array<std::string, kEntryFieldCount> captions;
    int focus = kOtherControl;
    std::string hint;
    std::vector<std::string> log;
    std::string scoreLine;
    std::string clockText;
    bool clockVisible = false;
    // Holds one slot more than kButtonCount; SetButtonCaption writes indexes up to kInsertButton.
    std::array<std::string, kButtonCount + 1> buttons;
    bool leagueTableVisible = false;
    std::string leagueTableCaption;
    int comparisons = 0;  // best-score comparisons reported
    bool lastComparisonHigher = false;
};

}  // namespace kestrix
