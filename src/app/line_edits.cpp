/*
 * Fits Qt edits to the program's 8-bit texts. A validator removes characters that are zero or
 * above 0xff, upper-casing first on request. An event filter moves the caret to the end on focus,
 * and a fixed font with eight-space tab stops lines up columns. Validators and filters are
 * parented to their edit and are deleted with it.
 */
#include "app/line_edits.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace kestrix {

namespace {

class Latin1Validator final : public QValidator {
public:
    Latin1Validator(bool upperCase, QObject* parent) : QValidator(parent), upperCase_(upperCase) {}

    // Never returns Intermediate or Invalid: it edits the text in place and accepts it. Scanning
    // from the end keeps the indices of unvisited characters valid. For example, "aβc" with the
    // caret at 3 loses β at index 1, and the caret becomes 2.
    State validate(QString& input, int& pos) const override {
        // Some upper-case letters are outside Latin-1 (that of y with diaeresis): they go too.
        if (upperCase_) input = input.toUpper();
        for (qsizetype i = input.size(); i-- > 0;) {
            const char16_t c = input[i].unicode();
            if (c != 0 && c <= 0xff) continue;
            input.remove(i, 1);
            if (i < pos) --pos;
        }
        return Acceptable;
    }

private:
    bool upperCase_;
};

class CaretAtEndFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // The edit selects its text after this filter has run; undo that once it has.
            auto* edit = static_cast<QLineEdit*>(watched);
            QMetaObject::invokeMethod(
                edit, [edit] { edit->end(false); }, Qt::QueuedConnection);
        }
        // Returning false lets the edit still handle the focus event itself.
        return false;
    }
};

}  // namespace

void AcceptLatin1Only(QLineEdit* edit) {
    edit->setValidator(new Latin1Validator(false, edit));
}

void ForceUpperCase(QLineEdit* edit) {
    edit->setValidator(new Latin1Validator(true, edit));
}

void PutCaretAtEndOnFocus(QLineEdit* edit) {
    edit->installEventFilter(new CaretAtEndFilter(edit));
}

void ShowTabColumns(QPlainTextEdit* memo) {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    memo->setFont(fixed);
    // The tab width is eight space advances of the fixed font, for example 8 × 7.2 px = 57.6 px.
    memo->setTabStopDistance(QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')) * 8);
}

}  // namespace kestrix
