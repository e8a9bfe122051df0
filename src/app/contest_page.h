#pragma once

#include <QWidget>

#include "app/setup_widgets.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kestrix {

// The setup page "Contest": which contest, how long a run lasts, the score to beat, the EU
// filter of the VHF contest and the league-table option.
class ContestPage final : public QWidget {
    Q_OBJECT

public:
    explicit ContestPage(QWidget* parent = nullptr);

    void Show(const SetupValues& values);
    void Read(SetupValues& values) const;
    // The league-table option is offered for runs of 5 minutes or more.
    void ApplyDurationRule();

    QComboBox* ContestTypeComboBox;
    QComboBox* DurationComboBox;
    QLineEdit* CurrentScoreEdit;
    QCheckBox* OnlyEUCallsCheckBox;
    QCheckBox* LeagueTableCheckBox;
    QPushButton* ViewLeagueTableButton;
    QPushButton* WebSettingsButton;  // the league table's and the about box's addresses

private:
    SetupBindings bindings_;
};

}  // namespace kestrix
