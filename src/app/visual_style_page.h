#pragma once

#include <QWidget>

class QComboBox;

namespace kestrix {

struct SetupValues;

// The setup page "Visual Style": the look of the whole window.
class VisualStylePage final : public QWidget {
    Q_OBJECT

  public:
    explicit VisualStylePage(QWidget* parent = nullptr);

    void Show(const SetupValues& values);
    void Read(SetupValues& values) const;

    QComboBox* StyleComboBox;
};

}  // namespace kestrix
