/*
 * Builds the Contest setup page: contest and duration lists, a read-only score field, two
 * checkboxes and two buttons on a grid. Four controls are bound to SetupValues fields, and Show
 * and Read copy values through those bindings. The owner has to call ApplyDurationRule, since
 * nothing here reacts to the duration list.
 */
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
    // One entry per catalogue row, in catalogue order, so the list's positions follow the
    // catalogue's rows.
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
    // Read-only: the score to beat is shown, not entered, and it isn't bound to SetupValues.
    CurrentScoreEdit->setReadOnly(true);
    OnlyEUCallsCheckBox = NewCheckBox("OnlyEUCallsCheckBox", "Remove non EU callsigns", this);
    LeagueTableCheckBox = NewCheckBox("LeagueTableCheckBox",
                                      "Submit your score to the League Table web site ?", this);
    ViewLeagueTableButton = new QPushButton(QStringLiteral("View League Table"), this);
    ViewLeagueTableButton->setObjectName("ViewLeagueTableButton");
    WebSettingsButton = new QPushButton(QStringLiteral("Web Settings..."), this);
    WebSettingsButton->setObjectName("WebSettingsButton");

    // Show and Read go through these four bindings only; the score field and the buttons aren't
    // part of SetupValues.
    bindings_.Bind(ContestTypeComboBox, &SetupValues::Style);
    bindings_.Bind(DurationComboBox, &SetupValues::Duration);
    bindings_.Bind(OnlyEUCallsCheckBox, &SetupValues::EUCallsigns);
    bindings_.Bind(LeagueTableCheckBox, &SetupValues::LeagueTable);

    auto* grid = new QGridLayout(this);
    // The third column, which holds the checkboxes and the Web Settings button, takes any spare
    // width.
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(16);
    AddRow(grid, 0, "Contest", ContestTypeComboBox);
    grid->addWidget(OnlyEUCallsCheckBox, 0, 2);
    AddRow(grid, 1, "Duration", DurationComboBox);
    grid->addWidget(LeagueTableCheckBox, 1, 2);
    AddRow(grid, 2, "Score to beat", CurrentScoreEdit);
    grid->addWidget(ViewLeagueTableButton, 3, 1);
    grid->addWidget(WebSettingsButton, 3, 2, Qt::AlignLeft);
    grid->setRowStretch(4, 1);
}

void ContestPage::Show(const SetupValues& values) {
    bindings_.Show(values);
}

void ContestPage::Read(SetupValues& values) const {
    bindings_.Read(values);
}

void ContestPage::ApplyDurationRule() {
    // Decided from the duration list's index, not its text; the checkbox is hidden rather than
    // disabled and stays bound as before.
    LeagueTableCheckBox->setVisible(
        SetupValues::OffersLeagueTable(DurationComboBox->currentIndex()));
}

}  // namespace kestrix
