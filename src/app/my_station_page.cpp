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
    stationGrid->addWidget(NewCaption("Callsign", MyCallsignEdit, own), 0, 0);
    stationGrid->addWidget(MyCallsignEdit, 0, 1);
    stationGrid->addWidget(NewCaption("Sending Speed", WorkingSpeedComboBox, own), 1, 0);
    stationGrid->addWidget(WorkingSpeedComboBox, 1, 1);
    stationGrid->addWidget(NewCaption("Pitch (Hz)", PitchComboBox, own), 2, 0);
    stationGrid->addWidget(PitchComboBox, 2, 1);
    stationGrid->addWidget(NewCaption("Bandwidth (Hz)", BandwidthComboBox, own), 3, 0);
    stationGrid->addWidget(BandwidthComboBox, 3, 1);
    stationGrid->addWidget(NewCaption("Receiver Noise", RxNoiseLevelComboBox, own), 4, 0);
    stationGrid->addWidget(RxNoiseLevelComboBox, 4, 1);

    auto* exchange = new QGroupBox(QStringLiteral("My Exchange"), this);
    auto* exchangeGrid = NewGrid(exchange);
    const char* editNames[] = {"MyFirstParamEdit", "MySecondParamEdit", "MyThirdParamEdit"};
    const char* labelNames[] = {"MyFirstParamLabel", "MySecondParamLabel", "MyThirdParamLabel"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = ParamEdits[static_cast<size_t>(i)] = new QLineEdit(exchange);
        edit->setObjectName(editNames[i]);
        PutCaretAtEndOnFocus(edit);
        QLabel* label = ParamLabels[static_cast<size_t>(i)] = NewCaption("", edit, exchange);
        label->setObjectName(labelNames[i]);
        exchangeGrid->addWidget(label, i, 0);
        exchangeGrid->addWidget(edit, i, 1);
        connect(edit, &QLineEdit::textChanged, this, &MyStationPage::MyFirstParamEditChange);
    }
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
    so2rGrid->addWidget(NewCaption("Pitch (Hz)", SO2RPitchComboBox, SO2RGroupBox), 2, 0);
    so2rGrid->addWidget(SO2RPitchComboBox, 2, 1);
    so2rGrid->addWidget(NewCaption("Noise", SO2RNoiseLevelComboBox, SO2RGroupBox), 3, 0);
    so2rGrid->addWidget(SO2RNoiseLevelComboBox, 3, 1);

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
    page->setColumnStretch(0, 3);
    page->setColumnStretch(1, 2);
    page->setRowStretch(2, 1);

    connect(MyCallsignEdit, &QLineEdit::textChanged, this, &MyStationPage::MyCallsignEditChange);
}

void MyStationPage::Show(const SetupValues& values) {
    MyCallsignEdit->setText(ToQString(values.Callsign));
    ShowItem(WorkingSpeedComboBox, values.WorkingSpeed);
    ShowItem(PitchComboBox, values.Pitch);
    ShowItem(BandwidthComboBox, values.Bandwidth);
    ShowItem(RxNoiseLevelComboBox, values.RxNoise);
    ShowState(EnableSO2RCheckBox, values.SO2REnabled);
    ShowState(SO2RSpeakerCheckBox, values.SO2RLeftEar);
    ShowItem(SO2RPitchComboBox, values.SO2RPitch);
    ShowItem(SO2RNoiseLevelComboBox, values.SO2RNoise);
    ShowState(ESMCheckBox, values.ESM);
    ShowState(ESMJumpCheckBox, values.ESMJump);
}

void MyStationPage::Read(SetupValues& values) const {
    values.Callsign = ToStdString(MyCallsignEdit->text());
    values.WorkingSpeed = WorkingSpeedComboBox->currentIndex();
    values.Pitch = PitchComboBox->currentIndex();
    values.Bandwidth = BandwidthComboBox->currentIndex();
    values.RxNoise = RxNoiseLevelComboBox->currentIndex();
    values.SO2REnabled = StateOf(EnableSO2RCheckBox);
    values.SO2RLeftEar = StateOf(SO2RSpeakerCheckBox);
    values.SO2RPitch = SO2RPitchComboBox->currentIndex();
    values.SO2RNoise = SO2RNoiseLevelComboBox->currentIndex();
    values.ESM = StateOf(ESMCheckBox);
    values.ESMJump = StateOf(ESMJumpCheckBox);
}

void MyStationPage::Activate(int classNumber, const RunParameters& parameters) {
    if (ownStation_) {
        if (TCWSender* voice = ownStation_->Voice) {
            voice->SetNoiseLevel(0);
            voice->Stop();
        }
        ownStation_.reset();
    }
    station_.ContestClass = classNumber;
    ownStation_ = CreateTrainerContest(classNumber, &parameters);
    station_.MyCallsign = ToStdString(MyCallsignEdit->text());
    if (!station_.ParametersLoaded) ownStation_->LoadMyStation(station_, &store_);
    ShowParameters();
}

void MyStationPage::MyCallsignEditChange() {
    if (!ownStation_) return;
    station_.MyCallsign = ToStdString(MyCallsignEdit->text());
    ownStation_->LoadMyStation(station_, &store_);
    ShowParameters();
}

void MyStationPage::MyFirstParamEditChange() {
    if (!ownStation_ || holdChanges_) return;
    if (ownStation_->ReadMyStation(EditTexts(), station_)) SaveFieldDayValues(station_, store_);
}

ParameterEdits MyStationPage::EditTexts() const {
    return {ToStdString(ParamEdits[0]->text()), ToStdString(ParamEdits[1]->text()),
            ToStdString(ParamEdits[2]->text())};
}

void MyStationPage::ShowParameters() {
    const FieldTexts& texts = ownStation_->GetFieldTexts();
    for (size_t i = 0; i < ParamEdits.size(); ++i) {
        const std::string_view caption = texts[kFieldFirstParameterCaption + i];
        ParamLabels[i]->setText(ToQString(caption));
        ParamLabels[i]->setVisible(!caption.empty());
        ParamEdits[i]->setVisible(!caption.empty());
    }
    ParameterEdits edits = EditTexts();
    ownStation_->ShowMyStation(edits, station_);
    holdChanges_ = true;
    ParamEdits[0]->setText(ToQString(edits.MyFirstParamEdit));
    ParamEdits[1]->setText(ToQString(edits.MySecondParamEdit));
    ParamEdits[2]->setText(ToQString(edits.MyThirdParamEdit));
    holdChanges_ = false;
}

}  // namespace kestrix
