#pragma once

#include <QWidget>

namespace kestrix {

// The page "Run Just Numbers": the number-copying drill, whose speed follows the operator's
// mistakes.
class NumbersDrillPage final : public QWidget {
    Q_OBJECT

public:
    explicit NumbersDrillPage(QWidget* parent = nullptr);
};

}  // namespace kestrix
