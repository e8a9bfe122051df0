/*
 * Builds the setup page for the operator's own station and keeps its three exchange-parameter
 * edits in step with the contest's own-station object, which the page shares with the window by
 * reference. Plain widgets are tied to SetupValues members through bindings_, so Show and Read
 * move them all in one pass, while the callsign is copied by hand. Until Activate creates
 * ownStation_, both change handlers return at once. A callsign change reloads the station
 * parameters and shows them again; an edit of any parameter field reads all three back and saves
 * them when the own station accepts them.
 */
#include "app/my_station_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/latin1.h"
#include "app/line_edits.h"
#include "app/setup_widgets.h"
#include "audio/cw_sender.h"
#include "sim/contest_factory.h"
#include "sim/field_day_values.h"
#include "trainer/setup_values.h"

namespace kestrix {

namespace {

// Each group box gets its own grid with the same 12-pixel gap between the caption and field
// columns.
QGridLayout* NewGrid(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    grid->setHorizontalSpacing(12);
    return grid;
}

}  // namespace

MyStationPage::MyStationPage(StationSettings& station, SettingsStore& store,
                             std::unique_ptr<TTrainerContest>& ownStation, QWidget* parent)
    : QWidget(parent), station_(station), store_(store), ownStation_(ownStation) {
    setObjectName("MyStationTabSheet");
    MyCallsignEdit = new QLineEdit(this);
    MyCallsignEdit->setObjectName("MyCallsignEdit");
    ForceUpperCase(MyCallsignEdit);
    WorkingSpeedComboBox = NewListBox("WorkingSpeedComboBox", setup_lists::Speeds(), this);
    PitchComboBox = NewListBox("PitchComboBox", setup_lists::Pitches(), this);
    BandwidthComboBox = NewListBox("BandwidthComboBox", setup_lists::Bandwidths(), this);
    RxNoiseLevelComboBox = NewListBox("RxNoiseLevelComboBox", setup_lists::NoiseLevels(), this);

    auto* own = new QGroupBox(QStringLiteral("My Station"), this);
    auto* stationGrid = NewGrid(own);
    AddRow(stationGrid, 0, "Callsign", MyCallsignEdit);
    AddRow(stationGrid, 1, "Sending Speed", WorkingSpeedComboBox);
    AddRow(stationGrid, 2, "Pitch (Hz)", PitchComboBox);
    AddRow(stationGrid, 3, "Bandwidth (Hz)", BandwidthComboBox);
    AddRow(stationGrid, 4, "Receiver Noise", RxNoiseLevelComboBox);

    auto* exchange = new QGroupBox(QStringLiteral("My Exchange"), this);
    auto* exchangeGrid = NewGrid(exchange);
    // The three edits are made in a loop, so their object names come from these tables, in the
    // order kept by ParamEdits and ParamLabels.
    const char* editNames[] = {"MyFirstParamEdit", "MySecondParamEdit", "MyThirdParamEdit"};
    const char* labelNames[] = {"MyFirstParamLabel", "MySecondParamLabel", "MyThirdParamLabel"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = ParamEdits[static_cast<size_t>(i)] = new QLineEdit(exchange);
        edit->setObjectName(editNames[i]);
        PutCaretAtEndOnFocus(edit);
        AcceptLatin1Only(edit);
        QLabel* label = ParamLabels[static_cast<size_t>(i)] = NewCaption("", edit, exchange);
        label->setObjectName(labelNames[i]);
        exchangeGrid->addWidget(label, i, 0);
        exchangeGrid->addWidget(edit, i, 1);
        // All three edits share one handler, which reads all three texts together, so which edit
        // changed does not matter.
        connect(edit, &QLineEdit::textChanged, this, &MyStationPage::MyFirstParamEditChange);
    }
    // An empty stretching row under the three fields keeps them at the top when the group box
    // grows.
    exchangeGrid->setRowStretch(3, 1);

    SO2RGroupBox = new QGroupBox(QStringLiteral(" SO2R "), this);
    SO2RGroupBox->setObjectName("SO2RGroupBox");
    EnableSO2RCheckBox = NewCheckBox("EnableSO2RCheckBox", "Enable", SO2RGroupBox);
    SO2RSpeakerCheckBox =
        NewCheckBox("SO2RSpeakerCheckBox", "SO2R radio in the left ear", SO2RGroupBox);
    SO2RPitchComboBox = NewListBox("SO2RPitchComboBox", setup_lists::Pitches(), SO2RGroupBox);
    SO2RNoiseLevelComboBox =
        NewListBox("SO2RNoiseLevelComboBox", setup_lists::NoiseLevels(), SO2RGroupBox);
    auto* so2rGrid = NewGrid(SO2RGroupBox);
    so2rGrid->addWidget(EnableSO2RCheckBox, 0, 0, 1, 2);
    so2rGrid->addWidget(SO2RSpeakerCheckBox, 1, 0, 1, 2);
    AddRow(so2rGrid, 2, "Pitch (Hz)", SO2RPitchComboBox);
    AddRow(so2rGrid, 3, "Noise", SO2RNoiseLevelComboBox);

    auto* esm = new QGroupBox(QStringLiteral("Enter Sends Message (ESM)"), this);
    esm->setObjectName("ESMGroupBox");
    ESMCheckBox = NewCheckBox("ESMCheckBox", "Enable", esm);
    ESMJumpCheckBox = NewCheckBox("ESMJumpCheckBox", "Move from callsign field", esm);
    auto* esmLayout = new QVBoxLayout(esm);
    esmLayout->addWidget(ESMCheckBox);
    esmLayout->addWidget(ESMJumpCheckBox);

    auto* page = new QGridLayout(this);
    page->setHorizontalSpacing(16);
    page->addWidget(own, 0, 0);
    page->addWidget(exchange, 1, 0);
    page->addWidget(SO2RGroupBox, 0, 1);
    page->addWidget(esm, 1, 1, Qt::AlignTop);
    // Columns stretch 3:2, so the station and exchange groups take three fifths of any extra
    // width; the empty third row takes the extra height.
    page->setColumnStretch(0, 3);
    page->setColumnStretch(1, 2);
    page->setRowStretch(2, 1);

    // Each binding ties a widget to one SetupValues member, so Show and Read below cover all of
    // them without naming the widgets again.
    bindings_.Bind(WorkingSpeedComboBox, &SetupValues::WorkingSpeed);
    bindings_.Bind(PitchComboBox, &SetupValues::Pitch);
    bindings_.Bind(BandwidthComboBox, &SetupValues::Bandwidth);
    bindings_.Bind(RxNoiseLevelComboBox, &SetupValues::RxNoise);
    bindings_.Bind(EnableSO2RCheckBox, &SetupValues::SO2REnabled);
    bindings_.Bind(SO2RSpeakerCheckBox, &SetupValues::SO2RLeftEar);
    bindings_.Bind(SO2RPitchComboBox, &SetupValues::SO2RPitch);
    bindings_.Bind(SO2RNoiseLevelComboBox, &SetupValues::SO2RNoise);
    bindings_.Bind(ESMCheckBox, &SetupValues::ESM);
    bindings_.Bind(ESMJumpCheckBox, &SetupValues::ESMJump);
    connect(MyCallsignEdit, &QLineEdit::textChanged, this, &MyStationPage::MyCallsignEditChange);
}

void MyStationPage::Show(const SetupValues& values) {
    // Setting a different callsign fires textChanged, so MyCallsignEditChange reloads the
    // parameters whenever an own station exists.
    MyCallsignEdit->setText(ToQString(values.Callsign));
    bindings_.Show(values);
}

void MyStationPage::Read(SetupValues& values) const {
    values.Callsign = ToStdString(MyCallsignEdit->text());
    bindings_.Read(values);
}

void MyStationPage::ReleaseOwnStation() {
    // Nothing to do when no own station was made yet or it was already released.
    if (!ownStation_) return;
    if (TCWSender* voice = ownStation_->Voice) {
        // The voice is muted and stopped before the object is destroyed, so no noise or keying
        // keeps running.
        voice->SetNoiseLevel(0);
        voice->Stop();
    }
    ownStation_.reset();
}

void MyStationPage::Activate(int classNumber, const RunParameters& parameters) {
    // The previous own station is silenced and dropped before the new one is made, so only one
    // exists at a time.
    ReleaseOwnStation();
    station_.ContestClass = classNumber;
    ownStation_ = CreateTrainerContest(classNumber, &parameters);
    // The callsign goes into station_ before loading, since LoadMyStation reads from station_.
    station_.MyCallsign = ToStdString(MyCallsignEdit->text());
    // When station_ says its parameters are already loaded the store is not read again; either way
    // ShowParameters shows them.
    if (!station_.ParametersLoaded) ownStation_->LoadMyStation(station_, &store_);
    ShowParameters();
}

void MyStationPage::MyCallsignEditChange() {
    if (!ownStation_) return;
    station_.MyCallsign = ToStdString(MyCallsignEdit->text());
    // Each callsign change reloads the station parameters from the store under the new callsign,
    // then refreshes the captions and texts.
    ownStation_->LoadMyStation(station_, &store_);
    ShowParameters();
}

void MyStationPage::MyFirstParamEditChange() {
    // holdChanges_ is set while ShowParameters writes the edits, so its own setText calls do not
    // come back here and save half-written values.
    if (!ownStation_ || holdChanges_) return;
    // The field-day values are written to the store only when ReadMyStation returns true for the
    // three texts.
    if (ownStation_->ReadMyStation(EditTexts(), station_)) SaveFieldDayValues(station_, store_);
}

ParameterEdits MyStationPage::EditTexts() const {
    return {ToStdString(ParamEdits[0]->text()), ToStdString(ParamEdits[1]->text()),
            ToStdString(ParamEdits[2]->text())};
}

void MyStationPage::ShowParameters() {
    // Requires an own station; captions are taken from kFieldFirstParameterCaption onward, one per
    // edit in order.
    const FieldTexts& texts = ownStation_->GetFieldTexts();
    for (size_t i = 0; i < ParamEdits.size(); ++i) {
        const std::string_view caption = texts[kFieldFirstParameterCaption + i];
        ParamLabels[i]->setText(ToQString(caption));
        // An empty caption hides both label and edit, so a contest with only one parameter shows
        // one row.
        ParamLabels[i]->setVisible(!caption.empty());
        ParamEdits[i]->setVisible(!caption.empty());
    }
    // The current texts go in so ShowMyStation can fill them from station_; the result is written
    // back below.
    ParameterEdits edits = EditTexts();
    ownStation_->ShowMyStation(edits, station_);
    // Each setText fires textChanged; with the flag set the handler returns, so the first edit's
    // new text is never saved beside the old second and third.
    holdChanges_ = true;
    ParamEdits[0]->setText(ToQString(edits.MyFirstParamEdit));
    ParamEdits[1]->setText(ToQString(edits.MySecondParamEdit));
    ParamEdits[2]->setText(ToQString(edits.MyThirdParamEdit));
    holdChanges_ = false;
}

}  // namespace kestrix
