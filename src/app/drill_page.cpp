/*
 * Builds a drill page from a set of object names and texts: a caption tied to an uppercase entry
 * field, a hint, and a read-only result list below them spanning all three columns. The drill
 * drives the page through the DrillView calls to clear and focus the entry, add results and show
 * the score. An event filter on both child widgets hands Enter to the installed handler, with the
 * entry's text, and swallows the key only when the handler accepts it.
 */
#include "app/drill_page.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/latin1.h"
#include "app/line_edits.h"

namespace kestrix {

const DrillPage::Texts DrillPage::kCallsignTexts = {
    "CallsignTabSheet", "CallsignEdit2", "CallsignMemo", "Callsign",
    "Type the callsign you heard and press Enter; the next one follows."};
const DrillPage::Texts DrillPage::kNumbersTexts = {
    "NumbersTabSheet", "NumbersEdit", "NumbersMemo", "Number",
    "Type the number you heard, in digits even when it is sent cut, and press Enter; the next "
    "one follows."};

DrillPage::DrillPage(const Texts& texts, QWidget* parent) : QWidget(parent) {
    setObjectName(texts.page);
    entry_ = new QLineEdit(this);
    entry_->setObjectName(texts.entry);
    ForceUpperCase(entry_);
    results_ = new QPlainTextEdit(this);
    results_->setObjectName(texts.results);
    results_->setReadOnly(true);
    ShowTabColumns(results_);

    auto* caption = new QLabel(QString::fromLatin1(texts.caption), this);
    // Tying the caption to the entry lets a mnemonic in the caption text move the focus to the
    // field.
    caption->setBuddy(entry_);
    auto* hint = new QLabel(QString::fromLatin1(texts.hint), this);
    hint->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(entry_, 0, 1);
    grid->addWidget(hint, 0, 2);
    grid->addWidget(results_, 1, 0, 1, 3);
    // Only the hint column stretches, so the caption and the entry keep their natural widths when
    // the page grows.
    grid->setColumnStretch(2, 1);

    // Enter counts wherever the focus is on the page, as it did for the whole form.
    entry_->installEventFilter(this);
    results_->installEventFilter(this);
}

void DrillPage::ClearEntry() {
    entry_->clear();
}

void DrillPage::FocusEntry() {
    entry_->setFocus();
}

void DrillPage::ClearResults() {
    results_->clear();
}

void DrillPage::AddResult(const std::string& line) {
    results_->appendPlainText(ToQString(line));
}

void DrillPage::ShowScore(const std::string& line) {
    // With no score line set, the score is dropped without any notice.
    if (scoreLine_) scoreLine_(ToQString(line));
}

bool DrillPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and keypad Enter both count; with no handler, or when the handler declines the
        // entry, the key goes on to the widget as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enter_ &&
            enter_(ToStdString(entry_->text())))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kestrix
