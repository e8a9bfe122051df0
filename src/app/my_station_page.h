#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "app/setup_widgets.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace kestrix {

class SettingsStore;
class TTrainerContest;
struct ParameterEdits;
struct RunParameters;
struct StationSettings;

// The setup page "My station": the operator's callsign, sending speed, pitch, receiver, the
// contest's own exchange parameters, the second radio and "Enter Sends Message". While the
// page is in use the operator's station object of the chosen contest (OwnStation) loads,
// shows, reads back and saves the exchange parameters.
class MyStationPage final : public QWidget {
    Q_OBJECT

public:
    MyStationPage(StationSettings& station, SettingsStore& store,
                  std::unique_ptr<TTrainerContest>& ownStation, QWidget* parent = nullptr);

    void Show(const SetupValues& values);
    void Read(SetupValues& values) const;

    // The page becomes the active one: a fresh own station of the contest, built from the
    // given record, loads the station parameters and shows them.
    void Activate(int classNumber, const RunParameters& parameters);
    // Silences and ends the own station the page made, if it still has one.
    void ReleaseOwnStation();

    QLineEdit* MyCallsignEdit;
    QComboBox* WorkingSpeedComboBox;
    QComboBox* PitchComboBox;
    QComboBox* BandwidthComboBox;
    QComboBox* RxNoiseLevelComboBox;
    std::array<QLineEdit*, 3> ParamEdits;  // MyFirstParamEdit, MySecondParamEdit, MyThirdParamEdit
    std::array<QLabel*, 3> ParamLabels;    // MyFirstParamLabel ..
    QGroupBox* SO2RGroupBox;
    QCheckBox* EnableSO2RCheckBox;
    QCheckBox* SO2RSpeakerCheckBox;
    QComboBox* SO2RPitchComboBox;
    QComboBox* SO2RNoiseLevelComboBox;
    QCheckBox* ESMCheckBox;
    QCheckBox* ESMJumpCheckBox;

private:
    void MyCallsignEditChange();
    void MyFirstParamEditChange();
    // The parameter edits' captions and texts from the own station; the edits' change events
    // are held back meanwhile.
    void ShowParameters();
    ParameterEdits EditTexts() const;

    StationSettings& station_;
    SettingsStore& store_;
    std::unique_ptr<TTrainerContest>& ownStation_;
    bool holdChanges_ = false;
    SetupBindings bindings_;
};

}  // namespace kestrix
