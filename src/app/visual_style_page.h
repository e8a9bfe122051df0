#pragma once

#include <QWidget>

#include "app/setup_widgets.h"

class QComboBox;

namespace kestrix {

// The setup page "Visual Style": the look of the whole window.
class VisualStylePage final : public QWidget {
    Q_OBJECT

public:
    explicit VisualStylePage(QWidget* parent = nullptr);

    void Show(const SetupValues& values);
    void Read(SetupValues& values) const;

    QComboBox* StyleComboBox;

private:
    SetupBindings bindings_;
};

}  // namespace kestrix
