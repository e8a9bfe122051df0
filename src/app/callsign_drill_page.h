#pragma once

#include "app/drill_page.h"

namespace kestrix {

// The page "Run Just Callsigns": the callsign-copying drill, whose speed follows the operator's
// mistakes.
class CallsignDrillPage final : public DrillPage {
    Q_OBJECT

public:
    explicit CallsignDrillPage(QWidget* parent = nullptr);

    QLineEdit* CallsignEdit2;
    QPlainTextEdit* CallsignMemo;
};

}  // namespace kestrix
