#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "trainer/run_view.h"

class QLCDNumber;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kestrix {

// The page "Run Contest": the five entry fields with their labels, the hint line, the run
// log, the LED clock, the buttons F1 .. F8 and Insert, and the league-table button. It shows
// what the run loop tells it (it is the run loop's view) and reports the operator's clicks and
// edits; the keys reach the run loop through the window, which sees every key first.
class RunPage final : public QWidget, public RunView {
    Q_OBJECT

public:
    explicit RunPage(QWidget* parent = nullptr);

    // Where the score line goes (Label6 above the pages), and who empties the drills' logs.
    void SetScoreLineHandler(std::function<void(const QString&)> handler) {
        scoreLine_ = std::move(handler);
    }
    void SetDrillLogsClearer(std::function<void()> clear) { clearDrillLogs_ = std::move(clear); }
    // The league table's offer of a new best score: the update button is the league table's,
    // which decides from each comparison whether to offer, and hides it when a run starts or
    // stops.
    void SetLeagueTableHandlers(std::function<void(int slot, int score)> compared,
                                std::function<void()> hide) {
        bestScoreCompared_ = std::move(compared);
        hideLeagueTable_ = std::move(hide);
    }

    // ---- RunView.
    std::string EntryText(int field) const override;
    void SetEntryText(int field, const std::string& text) override;
    void ShowEntryField(int field, bool visible, const std::string& caption) override;
    int FocusedField() const override;
    void FocusEntryField(int field) override;
    void SetHint(const std::string& text) override;
    void AppendLogLine(const std::string& line) override;
    // Empties the run log (LogMemo); a drill's start does it too.
    void ClearLog() override;
    void ClearDrillLogs() override;
    void SetScoreLine(const std::string& text) override;
    void SetClockText(const std::string& text) override;
    void ShowClock(bool visible) override;
    void SetButtonCaption(int button, const std::string& caption) override;
    void ShowLeagueTableButton(const std::string& caption) override;
    void HideLeagueTableButton() override;
    void BestScoreCompared(int bestScoreSlot, int score, bool higher) override;

    // What the LED clock shows ("05:00").
    const QString& ClockText() const { return clockText_; }

    // CallsignEdit .. MemberEdit and their labels, in the order of the entry fields.
    std::array<QLineEdit*, kEntryFieldCount> Edits;
    std::array<QLabel*, kEntryFieldCount> Labels;
    QLabel* HintLabel;
    QPlainTextEdit* LogMemo;
    QLCDNumber* ClockDisplay;
    std::array<QPushButton*, kButtonCount + 1> Buttons;  // Button1 .. Button8, InsertButton
    // Offers to send a new best score; TLeagueTable decides when and what it says.
    QPushButton* LeagueTableUpdateButton;

signals:
    // Button1 .. Button8 (0 .. 7) or InsertButton (kInsertButton) was clicked.
    void ButtonClicked(int button);
    // The operator changed the callsign field (not the program's own setting of it).
    void CallsignEdited();

private:
    QString clockText_;
    std::function<void(const QString&)> scoreLine_;
    std::function<void()> clearDrillLogs_;
    std::function<void(int, int)> bestScoreCompared_;
    std::function<void()> hideLeagueTable_;
};

}  // namespace kestrix
