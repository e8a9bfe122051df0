#pragma once

#include <QWidget>

#include "app/setup_widgets.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;

namespace kestrix {

// The setup page "Incoming Signals": how fast and how many the calling stations are, and what
// their signals suffer from.
class IncomingSignalsPage final : public QWidget {
    Q_OBJECT

public:
    explicit IncomingSignalsPage(QWidget* parent = nullptr);

    void Show(const SetupValues& values);
    void Read(SetupValues& values) const;
    int CutNumbersItem() const;  // 0 "Off", 1 "On", 2 "Random"

    QComboBox* InitialSpeedComboBox;
    QComboBox* MaxSpeedComboBox;
    QComboBox* StationsComboBox;
    QCheckBox* EffectsCheckBox;
    QCheckBox* VariableStrengthCheckBox;
    QCheckBox* QRMCheckBox;
    QCheckBox* DQRMCheckBox;
    QGroupBox* CutNumbersRadioGroup;

private:
    QButtonGroup* cutNumbers_;
    SetupBindings bindings_;
};

}  // namespace kestrix
