#include "app/contest_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/setup_widgets.h"
#include "sim/contest_catalogue.h"
#include "trainer/setup_values.h"

namespace kestrix {

namespace {
std::vector<std::string> ContestNames() {
    std::vector<std::string> names;
    for (const ContestCatalogueRow& row : ContestCatalogue()) names.emplace_back(row.DisplayName);
    return names;
}
}  // namespace

ContestPage::ContestPage(QWidget* parent) : QWidget(parent) {
    setObjectName("ContestTabSheet");
    ContestTypeComboBox = NewListBox("ContestTypeComboBox", ContestNames(), this);
    ContestTypeComboBox->setMaxVisibleItems(12);
    DurationComboBox = NewListBox("DurationComboBox", setup_lists::Durations(), this);
    CurrentScoreEdit = new QLineEdit(this);
    CurrentScoreEdit->setObjectName("CurrentScoreEdit");
    CurrentScoreEdit->setReadOnly(true);
    OnlyEUCallsCheckBox = NewCheckBox("OnlyEUCallsCheckBox", "Remove non EU callsigns", this);
    LeagueTableCheckBox = NewCheckBox("LeagueTableCheckBox",
                                      "Submit your score to the League Table web site ?", this);
    ViewLeagueTableButton = new QPushButton(QStringLiteral("View League Table"), this);
    ViewLeagueTableButton->setObjectName("ViewLeagueTableButton");

    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(16);
    grid->addWidget(NewCaption("Contest", ContestTypeComboBox, this), 0, 0);
    grid->addWidget(ContestTypeComboBox, 0, 1);
    grid->addWidget(OnlyEUCallsCheckBox, 0, 2);
    grid->addWidget(NewCaption("Duration", DurationComboBox, this), 1, 0);
    grid->addWidget(DurationComboBox, 1, 1);
    grid->addWidget(LeagueTableCheckBox, 1, 2);
    grid->addWidget(NewCaption("Score to beat", CurrentScoreEdit, this), 2, 0);
    grid->addWidget(CurrentScoreEdit, 2, 1);
    grid->addWidget(ViewLeagueTableButton, 3, 1);
    grid->setRowStretch(4, 1);
}

void ContestPage::Show(const SetupValues& values) {
    ShowItem(ContestTypeComboBox, values.Style);
    ShowItem(DurationComboBox, values.Duration);
    ShowState(OnlyEUCallsCheckBox, values.EUCallsigns);
    ShowState(LeagueTableCheckBox, values.LeagueTable);
}

void ContestPage::Read(SetupValues& values) const {
    values.Style = ContestTypeComboBox->currentIndex();
    values.Duration = DurationComboBox->currentIndex();
    values.EUCallsigns = StateOf(OnlyEUCallsCheckBox);
    values.LeagueTable = StateOf(LeagueTableCheckBox);
}

void ContestPage::ApplyDurationRule() {
    LeagueTableCheckBox->setVisible(DurationComboBox->currentIndex() >=
                                    DurationComboBox->count() - 26);
}

}  // namespace kestrix
