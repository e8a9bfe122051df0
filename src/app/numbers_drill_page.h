#pragma once

#include "app/drill_page.h"

namespace kestrix {

// The page "Run Just Numbers": the number-copying drill, whose speed follows the operator's
// mistakes.
class NumbersDrillPage final : public DrillPage {
    Q_OBJECT

public:
    explicit NumbersDrillPage(QWidget* parent = nullptr);

    QLineEdit* NumbersEdit;
    QPlainTextEdit* NumbersMemo;
};

}  // namespace kestrix
