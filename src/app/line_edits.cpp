#include "app/line_edits.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace kestrix {

namespace {

class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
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
        return false;
    }
};

}  // namespace

void ForceUpperCase(QLineEdit* edit) {
    edit->setValidator(new UpperCaseValidator(edit));
}

void PutCaretAtEndOnFocus(QLineEdit* edit) {
    edit->installEventFilter(new CaretAtEndFilter(edit));
}

void ShowTabColumns(QPlainTextEdit* memo) {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    memo->setFont(fixed);
    memo->setTabStopDistance(QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')) * 8);
}

}  // namespace kestrix
