#pragma once

#include <string>

namespace kestrix {

// The entry fields of the run page, entry fields 1 to 5 in this order.
enum EntryField : int {
    kCallsignEdit = 0,
    kReportEdit = 1,
    kIOTAEdit = 2,
    kNameEdit = 3,
    kMemberEdit = 4,
};
inline constexpr int kEntryFieldCount = 5;
inline constexpr int kOtherControl = -1;  // the focus is on none of the entry fields

// The buttons under the entry fields: Button1 .. Button8 are 0 .. 7.
inline constexpr int kButtonCount = 8;
inline constexpr int kInsertButton = 8;

// What the run loop sees of the "Run Contest" page. The window implements it with its
// widgets; a headless run with plain values. The run loop only reads the entry texts (the
// user types them) and writes everything else; it never reads the time or the keyboard here.
class RunView {
public:
    virtual ~RunView() = default;

    // The entry fields as typed (the fields force upper case). Setting a text must not call
    // back into the run loop: the run loop reports its own changes of the callsign field.
    virtual std::string EntryText(int field) const = 0;
    virtual void SetEntryText(int field, const std::string& text) = 0;
    // An empty caption hides the field and its label.
    virtual void ShowEntryField(int field, bool visible, const std::string& caption) = 0;
    // kOtherControl when none of the entry fields has the focus.
    virtual int FocusedField() const = 0;
    // The caret goes behind the text, which is not selected.
    virtual void FocusEntryField(int field) = 0;

    virtual void SetHint(const std::string& text) = 0;
    virtual void AppendLogLine(const std::string& line) = 0;
    virtual void ClearLog() = 0;
    // The logs of the two drills, cleared when a contest run starts.
    virtual void ClearDrillLogs() = 0;
    virtual void SetScoreLine(const std::string& text) = 0;
    virtual void SetClockText(const std::string& text) = 0;
    virtual void ShowClock(bool visible) = 0;
    // Button1 .. Button8 (0 .. 7) and kInsertButton; a "&" makes the next letter an Alt key.
    virtual void SetButtonCaption(int button, const std::string& caption) = 0;
    virtual void ShowLeagueTableButton(const std::string& caption) = 0;
    virtual void HideLeagueTableButton() = 0;

    // Every second after a run has ended: its score against the contest's best score (slot 1
    // to 10), and whether it is higher. The league-table submission hangs on this.
    virtual void BestScoreCompared(int /*bestScoreSlot*/, int /*score*/, bool /*higher*/) {}
};

}  // namespace kestrix
