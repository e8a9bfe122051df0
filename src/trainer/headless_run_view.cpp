/*
 * Fills the headless view's plain members from the RunView calls. An entry-field index out of
 * range is ignored on writes and reads back as empty text or as not visible.
 */
#include "trainer/headless_run_view.h"

namespace kestrix {

namespace {
bool IsField(int field) {
    return field >= 0 && field < kEntryFieldCount;
}
}  // namespace

std::string HeadlessRunView::EntryText(int field) const {
    return IsField(field) ? entries[static_cast<size_t>(field)] : std::string();
}

void HeadlessRunView::SetEntryText(int field, const std::string& text) {
    if (IsField(field)) entries[static_cast<size_t>(field)] = text;
}

void HeadlessRunView::ShowEntryField(int field, bool show, const std::string& caption) {
    if (!IsField(field)) return;
    visible[static_cast<size_t>(field)] = show;
    // The caption is stored even when the field is being hidden.
    captions[static_cast<size_t>(field)] = caption;
}

bool HeadlessRunView::Visible(int field) const {
    return IsField(field) && visible[static_cast<size_t>(field)];
}

void HeadlessRunView::SetButtonCaption(int button, const std::string& caption) {
    // Accepts 0 through kInsertButton inclusive, unlike the half-open range used for the entry
    // fields.
    if (button >= 0 && button <= kInsertButton) buttons[static_cast<size_t>(button)] = caption;
}

void HeadlessRunView::ShowLeagueTableButton(const std::string& caption) {
    leagueTableVisible = true;
    leagueTableCaption = caption;
}

// Only the number of comparisons and the last direction are kept; the slot and the score are
// dropped.
void HeadlessRunView::BestScoreCompared(int /*bestScoreSlot*/, int /*score*/, bool higher) {
    ++comparisons;
    lastComparisonHigher = higher;
}

}  // namespace kestrix
