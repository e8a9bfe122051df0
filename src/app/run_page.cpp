/*
 * Builds the run page, with its entry fields, clock, hint, function-key buttons and log, and gives
 * the run loop a text-only interface to them. Field and button numbers are range-checked in every
 * accessor, so an out-of-range number reads an empty string and writes nothing. The score line,
 * drill-log clearing, league-table hiding and best-score comparisons go through optional callbacks
 * that are called only when set. Only the operator's own typing in the callsign field is
 * signalled, through textEdited.
 */
#include "app/run_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/latin1.h"
#include "app/line_edits.h"

namespace kestrix {

namespace {

// Indexed by field number, so the order must match the field constants and hold kEntryFieldCount
// names.
const char* const kEditNames[] = {"CallsignEdit", "ReportEdit", "IOTAEdit", "NameEdit",
                                  "MemberEdit"};
const char* const kLabelNames[] = {"CallsignLabel", "ReportLabel", "IOTALabel", "NameLabel",
                                   "MemberLabel"};
// The captions the form was designed with; a run shows its contest's own.
const char* const kDesignCaptions[] = {"Callsign", "Report", "IOTA", "Name", "Member"};
// Buttons fill rows of five left to right: index 7 goes to row 1, column 2.
constexpr int kButtonsPerRow = 5;

// Keeps every field accessor inside the Edits and Labels arrays.
bool IsField(int field) {
    return field >= 0 && field < kEntryFieldCount;
}

QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

RunPage::RunPage(QWidget* parent) : QWidget(parent) {
    setObjectName("RunTabSheet");

    auto* fields = new QGridLayout;
    for (int i = 0; i < kEntryFieldCount; ++i) {
        QLineEdit* edit = new QLineEdit(this);
        edit->setObjectName(kEditNames[i]);
        ForceUpperCase(edit);
        PutCaretAtEndOnFocus(edit);
        QLabel* label = new QLabel(QString::fromLatin1(kDesignCaptions[i]), this);
        label->setObjectName(kLabelNames[i]);
        label->setBuddy(edit);
        fields->addWidget(label, 0, i);
        fields->addWidget(edit, 1, i);
        Edits[static_cast<size_t>(i)] = edit;
        Labels[static_cast<size_t>(i)] = label;
    }
    // The callsign column gets three parts of the width to each other field's two.
    fields->setColumnStretch(0, 3);
    for (int i = 1; i < kEntryFieldCount; ++i) fields->setColumnStretch(i, 2);
    // textEdited is not sent for setText, so only typing reaches CallsignEdited.
    connect(Edits[kCallsignEdit], &QLineEdit::textEdited, this, &RunPage::CallsignEdited);

    // Five digits wide, enough for a "00:00" text; hidden until the run shows it.
    ClockDisplay = new QLCDNumber(5, this);
    ClockDisplay->setObjectName("ClockDisplay");
    ClockDisplay->setSegmentStyle(QLCDNumber::Filled);
    ClockDisplay->setMinimumSize(130, 48);
    SetClockText("00:00");
    ClockDisplay->hide();

    HintLabel = new QLabel(QStringLiteral("Press F1 to send CQ and get started"), this);
    HintLabel->setObjectName("HintLabel");

    auto* buttons = new QGridLayout;
    // The loop runs one past kButtonCount, so Buttons holds kButtonCount + 1 entries: the index
    // equal to kInsertButton becomes the Insert button, every other index i becomes button F(i+1).
    for (int i = 0; i <= kButtonCount; ++i) {
        const bool insert = i == kInsertButton;
        QPushButton* button =
            insert ? NewButton(QStringLiteral("InsertButton"), QStringLiteral("&Ins"), this)
                   : NewButton(QStringLiteral("Button%1").arg(i + 1),
                               QStringLiteral("F%1").arg(i + 1), this);
        buttons->addWidget(button, i / kButtonsPerRow, i % kButtonsPerRow);
        // Each button reports its own index, the same numbering SetButtonCaption takes.
        connect(button, &QPushButton::clicked, this, [this, i] { emit ButtonClicked(i); });
        Buttons[static_cast<size_t>(i)] = button;
    }

    LeagueTableUpdateButton = NewButton(QStringLiteral("LeagueTableUpdateButton"), {}, this);

    LogMemo = new QPlainTextEdit(this);
    LogMemo->setObjectName("LogMemo");
    LogMemo->setReadOnly(true);
    LogMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LogMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ShowTabColumns(LogMemo);
    // The log takes the palette's tooltip colours, which sets it apart from the entry fields.
    QPalette palette = LogMemo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    LogMemo->setPalette(palette);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(ClockDisplay);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(HintLabel);
    column->addLayout(buttons);
    column->addWidget(LeagueTableUpdateButton, 0, Qt::AlignLeft);
    column->addWidget(LogMemo, 1);
}

std::string RunPage::EntryText(int field) const {
    return IsField(field) ? ToStdString(Edits[static_cast<size_t>(field)]->text()) : std::string();
}

void RunPage::SetEntryText(int field, const std::string& text) {
    // setText reports no edit: the run loop hears only of the operator's.
    if (IsField(field)) Edits[static_cast<size_t>(field)]->setText(ToQString(text));
}

void RunPage::ShowEntryField(int field, bool visible, const std::string& caption) {
    if (!IsField(field)) return;
    const auto i = static_cast<size_t>(field);
    Labels[i]->setText(ToQString(caption));
    Labels[i]->setVisible(visible);
    Edits[i]->setVisible(visible);
}

int RunPage::FocusedField() const {
    // The window's focus widget, also while the window is not the active one.
    const QWidget* focus = window()->focusWidget();
    for (int i = 0; i < kEntryFieldCount; ++i)
        if (focus == Edits[static_cast<size_t>(i)]) return i;
    // Focus on anything but an entry field, or no focus at all, gives kOtherControl.
    return kOtherControl;
}

void RunPage::FocusEntryField(int field) {
    if (IsField(field)) Edits[static_cast<size_t>(field)]->setFocus(Qt::OtherFocusReason);
}

void RunPage::SetHint(const std::string& text) {
    HintLabel->setText(ToQString(text));
}

void RunPage::AppendLogLine(const std::string& line) {
    LogMemo->appendPlainText(ToQString(line));
}

void RunPage::ClearLog() {
    LogMemo->clear();
}

void RunPage::ClearDrillLogs() {
    // Without a callback set nothing happens; the score line, league-table and comparison hooks
    // below work the same way.
    if (clearDrillLogs_) clearDrillLogs_();
}

void RunPage::SetScoreLine(const std::string& text) {
    if (scoreLine_) scoreLine_(ToQString(text));
}

void RunPage::SetClockText(const std::string& text) {
    clockText_ = ToQString(text);
    ClockDisplay->display(clockText_);
}

void RunPage::ShowClock(bool visible) {
    ClockDisplay->setVisible(visible);
}

void RunPage::SetButtonCaption(int button, const std::string& caption) {
    // Accepts 0 through kInsertButton, the Insert button included.
    if (button >= 0 && button <= kInsertButton)
        Buttons[static_cast<size_t>(button)]->setText(ToQString(caption));
}

void RunPage::ShowLeagueTableButton(const std::string&) {
    // The league table makes the offer from the comparison that comes with it, checking the
    // option and the stored best score itself.
}

void RunPage::HideLeagueTableButton() {
    if (hideLeagueTable_) hideLeagueTable_();
}

// The third argument is ignored; only the slot and the score reach the callback.
void RunPage::BestScoreCompared(int bestScoreSlot, int score, bool) {
    if (bestScoreCompared_) bestScoreCompared_(bestScoreSlot, score);
}

}  // namespace kestrix
