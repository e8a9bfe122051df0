#pragma once

#include <QWidget>

namespace kestrix {

// The page "Run Just Callsigns": the callsign-copying drill, whose speed follows the operator's
// mistakes.
class CallsignDrillPage final : public QWidget {
    Q_OBJECT

public:
    explicit CallsignDrillPage(QWidget* parent = nullptr);
};

}  // namespace kestrix
