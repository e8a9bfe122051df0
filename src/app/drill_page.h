#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "trainer/drill_session.h"

class QLineEdit;
class QPlainTextEdit;

namespace kestrix {

// A drill page ("Run Just Callsigns", "Run Just Numbers"): an entry field, the result list and
// the window's score line, shown as the drill tells them. Enter on the page goes to the drill,
// which says whether it took it as an answer.
class DrillPage final : public QWidget, public DrillView {
    Q_OBJECT

public:
    using EnterHandler = std::function<bool(const std::string& entry)>;
    using ScoreLine = std::function<void(const QString& line)>;

    struct Texts {
        const char* page;  // objectNames
        const char* entry;
        const char* results;
        const char* caption;  // the entry field's
        const char* hint;
    };

    static const Texts kCallsignTexts;
    static const Texts kNumbersTexts;

    DrillPage(const Texts& texts, QWidget* parent);

    void SetEnterHandler(EnterHandler handler) { enter_ = std::move(handler); }
    void SetScoreLine(ScoreLine scoreLine) { scoreLine_ = std::move(scoreLine); }

    void ClearEntry() override;
    void FocusEntry() override;
    void ClearResults() override;
    void AddResult(const std::string& line) override;
    void ShowScore(const std::string& line) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* entry_;
    QPlainTextEdit* results_;
    EnterHandler enter_;
    ScoreLine scoreLine_;
};

}  // namespace kestrix
