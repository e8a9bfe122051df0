/*
 * Builds the "Incoming Signals" setup page and moves its values to and from SetupValues. The combo
 * boxes and check boxes go through SetupBindings, to which Show and Read hand them. The cut-number
 * choice is a radio group built from the setup list and is handled directly: each button's id is
 * its index in the list. Until Show has run, no radio button is checked, and Read stores item 0.
 */
#include "app/incoming_signals_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/latin1.h"
#include "app/setup_widgets.h"
#include "trainer/setup_values.h"

namespace kestrix {

IncomingSignalsPage::IncomingSignalsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("IncomingSignalsTabSheet");
    InitialSpeedComboBox = NewListBox("InitialSpeedComboBox", setup_lists::Speeds(), this);
    MaxSpeedComboBox = NewListBox("MaxSpeedComboBox", setup_lists::SpeedSpreads(), this);
    StationsComboBox = NewListBox("StationsComboBox", setup_lists::Stations(), this);
    EffectsCheckBox = NewCheckBox("EffectsCheckBox", "Include Morse Effects", this);
    VariableStrengthCheckBox =
        NewCheckBox("VariableStrengthCheckBox", "Variable Signal Strength", this);
    QRMCheckBox = NewCheckBox("QRMCheckBox", "QRM", this);
    DQRMCheckBox = NewCheckBox("DQRMCheckBox", "DQRM", this);

    bindings_.Bind(InitialSpeedComboBox, &SetupValues::InitialSpeed);
    bindings_.Bind(MaxSpeedComboBox, &SetupValues::MaxSpeed);
    bindings_.Bind(StationsComboBox, &SetupValues::Contestants);
    bindings_.Bind(EffectsCheckBox, &SetupValues::Effects);
    bindings_.Bind(VariableStrengthCheckBox, &SetupValues::SignalStrength);
    bindings_.Bind(QRMCheckBox, &SetupValues::QRM);
    bindings_.Bind(DQRMCheckBox, &SetupValues::DQRM);

    CutNumbersRadioGroup = new QGroupBox(QStringLiteral(" Cut Numbers "), this);
    CutNumbersRadioGroup->setObjectName("CutNumbersRadioGroup");
    cutNumbers_ = new QButtonGroup(this);
    auto* cutLayout = new QVBoxLayout(CutNumbersRadioGroup);
    int id = 0;
    // Ids run from 0 in list order, so a button's id is the value stored in Numbers.
    for (const std::string& item : setup_lists::CutNumbers()) {
        auto* button = new QRadioButton(ToQString(item), CutNumbersRadioGroup);
        cutNumbers_->addButton(button, id++);
        cutLayout->addWidget(button);
    }

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->setColumnStretch(3, 1);
    AddRow(grid, 0, "Average Speed", InitialSpeedComboBox);
    AddRow(grid, 1, "Speed Variation", MaxSpeedComboBox);
    AddRow(grid, 2, "Calling Stations (Maximum)", StationsComboBox);
    // The four check boxes share one column beside the three list rows, spanning rows 0 to 2.
    auto* checks = new QVBoxLayout;
    for (QCheckBox* box : {EffectsCheckBox, VariableStrengthCheckBox, QRMCheckBox, DQRMCheckBox})
        checks->addWidget(box);
    grid->addLayout(checks, 0, 2, 3, 1);
    grid->addWidget(CutNumbersRadioGroup, 3, 0, 1, 2);
    // The empty fifth row takes up spare height, so the controls stay at the top of the page.
    grid->setRowStretch(4, 1);
}

void IncomingSignalsPage::Show(const SetupValues& values) {
    bindings_.Show(values);
    // A stored value out of range is pulled into range; with three choices, 5 becomes 2 and -1
    // becomes 0.
    const int cut = std::clamp(values.Numbers, 0, setup_lists::kCutNumberCount - 1);
    cutNumbers_->button(cut)->setChecked(true);
}

void IncomingSignalsPage::Read(SetupValues& values) const {
    bindings_.Read(values);
    values.Numbers = CutNumbersItem();
}

int IncomingSignalsPage::CutNumbersItem() const {
    // checkedId is -1 when no button is checked, and that is read as item 0.
    return std::max(cutNumbers_->checkedId(), 0);
}

}  // namespace kestrix
