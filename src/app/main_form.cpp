/*
 * Builds and wires the main window. Two nested guarded tab widgets hold the setup pages, the run
 * page and two drill pages, under a label that shows the score line. The constructor creates the
 * pages, the league table, the drills, the menu and the contest runner, then FormCreate restores
 * the saved settings. FormShow finishes the setup on the first show and installs a key filter on
 * the native window. Page changes pass through guards, then stop or start the run and the drills.
 * closeEvent saves the setup values and the geometry once.
 */
#include "app/main_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/about_form.h"
#include "app/contest_page.h"
#include "app/contest_runner.h"
#include "app/drill_page.h"
#include "app/guarded_tab_widget.h"
#include "app/incoming_signals_page.h"
#include "app/key_editor_page.h"
#include "app/latin1.h"
#include "app/league_table.h"
#include "app/my_station_page.h"
#include "app/run_page.h"
#include "app/visual_style_page.h"
#include "app/visual_styles.h"
#include "app/web_settings_dialog.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "refdata/contest_utilities.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"
#include "sim/contest_catalogue.h"
#include "sim/trainer_contest.h"
#include "trainer/ear_routing.h"
#include "trainer/setup_settings.h"

namespace kestrix {

namespace {
constexpr const char* kFormStateGroup = "FormState";
constexpr const char* kGeometry = "Geometry";
}  // namespace

TKestrixMainForm::TKestrixMainForm(MainFormEnvironment environment, QWidget* parent)
    : QMainWindow(parent),
      env_(std::move(environment)),
      timeline_(*env_.mixer),
      senders_(*env_.sound),
      drillPool_(env_.commonFolder / "Test.txt"),
      drillVoice_(senders_.CWSender2()) {
    setObjectName("KestrixMainForm");
    setWindowTitle(QStringLiteral("Q9XJW Kestrix"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Must come first: the league table, the drills and the runner below all take widgets from the
    // pages.
    CreatePages();
    AboutForm = new TAboutForm(*env_.settings, this);
    // Ending the program for a download saves what a normal close saves.
    connect(AboutForm, &TAboutForm::DownloadChosen, this, &QWidget::close);
    League = new TLeagueTable(
        *env_.settings, bestScores_,
        [this] { return ToStdString(MyStation->MyCallsignEdit->text()); },
        Contest->LeagueTableCheckBox, Contest->ViewLeagueTableButton, Run->LeagueTableUpdateButton,
        this);
    connect(League, &TLeagueTable::BestScoreRaised, this, &TKestrixMainForm::ShowBestScore);
    connect(Contest->WebSettingsButton, &QPushButton::clicked, this,
            &TKestrixMainForm::WebSettingsButtonClick);
    CreateDrills();
    CreateMenu();
    // The runner shares the window's timeline, senders, run page, station and settings. Replays go
    // to a Replays folder under the personal folder.
    runner_ = std::make_unique<ContestRunner>(
        ContestRunner::Environment{&timeline_, &senders_, Run, &station_, env_.settings,
                                   env_.commonFolder, env_.personalFolder / "Replays"});
    // Every second after a run's end its score is held against the best; the league table
    // offers the update when it beats it.
    Run->SetLeagueTableHandlers(
        [this](int slot, int score) {
            // runner_ is read when the handler fires, not when it is set, so the runner must exist
            // by the first call.
            const RunLoop& run = runner_->Run();
            League->OfferUpdate(slot, score, run.CorrectRunQsos(), run.CorrectSO2RQsos());
        },
        [this] { League->HideUpdate(); });
    // Called from the run page; it empties the results of both drill pages.
    Run->SetDrillLogsClearer([this] {
        CallsignDrill->ClearResults();
        NumbersDrill->ClearResults();
    });
    // Runs last, because it fills pages and routes ears that all exist by now.
    FormCreate();
}

TKestrixMainForm::~TKestrixMainForm() {
    // Removes the filter FormShow installed. windowHandle is null if the window was never shown.
    if (QWindow* window = windowHandle()) window->removeEventFilter(this);
}

// The tab order must match the page index constants the guards and handlers compare against, such
// as kSetupPage, kRunPage, kKeystrokePage and kMyStationPage.
void TKestrixMainForm::CreatePages() {
    PageControl1 = new GuardedTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto* setup = new QWidget(PageControl1);
    setup->setObjectName("SetupTabSheet");
    PageControl2 = new GuardedTabWidget(setup);
    PageControl2->setObjectName("PageControl2");
    (new QVBoxLayout(setup))->addWidget(PageControl2);

    Contest = new ContestPage(PageControl2);
    MyStation = new MyStationPage(station_, *env_.settings, ownStation_, PageControl2);
    IncomingSignals = new IncomingSignalsPage(PageControl2);
    VisualStyle = new VisualStylePage(PageControl2);
    KeyEditor = new KeyEditorPage(keyTables_, env_.personalFolder, PageControl2);
    PageControl2->addTab(Contest, QStringLiteral("Contest"));
    PageControl2->addTab(MyStation, QStringLiteral("My station"));
    PageControl2->addTab(IncomingSignals, QStringLiteral("Incoming Signals"));
    PageControl2->addTab(VisualStyle, QStringLiteral("Visual Style"));
    PageControl2->addTab(KeyEditor, QStringLiteral("F Key assignments"));

    Run = new RunPage(PageControl1);
    CallsignDrill = new DrillPage(DrillPage::kCallsignTexts, PageControl1);
    NumbersDrill = new DrillPage(DrillPage::kNumbersTexts, PageControl1);
    PageControl1->addTab(setup, QStringLiteral("Configure Contest"));
    PageControl1->addTab(Run, QStringLiteral("Run Contest"));
    PageControl1->addTab(CallsignDrill, QStringLiteral("Run Just Callsigns"));
    PageControl1->addTab(NumbersDrill, QStringLiteral("Run Just Numbers"));
    auto* central = new QWidget(this);
    Label6 = new QLabel(central);
    Label6->setObjectName("Label6");
    Label6->setContentsMargins(6, 2, 6, 2);
    // One text line plus the 2-pixel top and bottom margins, so an empty score line still keeps
    // its height.
    Label6->setMinimumHeight(Label6->fontMetrics().height() + 4);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Label6);
    // A stretch of 1 gives all spare height to the tabs, and the label keeps its own.
    column->addWidget(PageControl1, 1);
    setCentralWidget(central);
    Run->SetScoreLineHandler([this](const QString& line) { SetScoreLine(line); });

    // Both guards ignore the target index: only the page being left matters.
    PageControl1->SetGuard([this](int from, int to) { return PageControl1Changing(from, to); });
    connect(PageControl1, &GuardedTabWidget::PageChanged, this,
            &TKestrixMainForm::PageControl1Change);
    PageControl2->SetGuard([this](int from, int to) { return PageControl2Changing(from, to); });
    connect(PageControl2, &GuardedTabWidget::PageChanged, this,
            &TKestrixMainForm::PageControl2Change);
    // activated fires only on a user's choice, not when the index is set from code. FormShow
    // therefore calls the handler itself for the restored contest.
    connect(Contest->ContestTypeComboBox, &QComboBox::activated, this,
            &TKestrixMainForm::ContestTypeComboBoxChange);
    connect(Contest->DurationComboBox, &QComboBox::activated, Contest,
            &ContestPage::ApplyDurationRule);
    connect(VisualStyle->StyleComboBox, &QComboBox::activated, this,
            &TKestrixMainForm::StyleComboBoxChange);
    // A click on any of these four boxes recomputes the ear routing from the current state.
    for (QCheckBox* box : {MyStation->EnableSO2RCheckBox, MyStation->SO2RSpeakerCheckBox,
                           MyStation->ESMCheckBox, MyStation->ESMJumpCheckBox})
        connect(box, &QCheckBox::clicked, this, &TKestrixMainForm::EarRouting);
}

void TKestrixMainForm::CreateDrills() {
    // Both sessions share the drill voice, the random source and the station's QSO counter.
    callsignSession_ = std::make_unique<CallsignDrillSession>(
        drillPool_, drillVoice_, *CallsignDrill, random_, station_.QsoCounter);
    numbersSession_ = std::make_unique<NumbersDrillSession>(drillVoice_, *NumbersDrill, random_,
                                                            station_.QsoCounter);
    // Gives each page the shared score-line output and passes its typed entries to its own
    // session.
    const auto wire = [this](DrillPage* page, DrillSession* session) {
        page->SetScoreLine([this](const QString& line) { SetScoreLine(line); });
        page->SetEnterHandler(
            [session](const std::string& entry) { return session->Enter(entry); });
    };
    wire(CallsignDrill, callsignSession_.get());
    wire(NumbersDrill, numbersSession_.get());
}

void TKestrixMainForm::CreateMenu() {
    QMenu* files = menuBar()->addMenu(QStringLiteral("Files"));
    files->setObjectName("Files1");
    QAction* exit = files->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    exit->setObjectName("Exit1");
    QAction* about = files->addAction(QStringLiteral("About"), AboutForm, &TAboutForm::About1Click);
    about->setObjectName("About1");
}

void TKestrixMainForm::FormCreate() {
    // The folders were found before the window was made (they are in the environment).
    ContestUtilities().LoadRosters(env_.commonFolder.string());
    resize(kStartWidth, kStartHeight);
    // Key tables come from the personal folder and are indexed by contest class in StartRun.
    keyTables_ = LoadKeyFile(env_.personalFolder);
    // Both tab widgets start on setup/contest without going through the page handlers.
    PageControl1->SelectSilently(kSetupPage);
    PageControl2->SelectSilently(kContestPage);

    SettingsStore& store = *env_.settings;
    const SetupValues values =
        RestoreSetupValues(store, static_cast<int>(visual_styles::Names().size()));
    Contest->Show(values);
    MyStation->Show(values);
    IncomingSignals->Show(values);
    VisualStyle->Show(values);
    // Slot 10 of ExchangeParameters carries the QRA; CurrentSetup reads it back from the same
    // slot.
    station_.ExchangeParameters[10] = values.QRA;
    bestScores_ = values.BestScores;
    // Geometry is stored as base64 text. Without a stored value, the size from resize above
    // stands.
    if (auto geometry = store.Read(kFormStateGroup, kGeometry))
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*geometry)));

    RandomNumber();  // reseeds the simulation's draw from the clock
    EnsureCountryFile();  // the one the stations share
    if (env_.raiseProcessPriority) env_.raiseProcessPriority();
    // Numbering of QSOs starts at 1.
    station_.QsoCounter = 1;
    // Runs after the pages show the restored values, so the routing matches the restored boxes.
    EarRouting();
}

void TKestrixMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FormShow sets shown_, so later shows after minimising do not repeat it.
    if (!shown_) FormShow();
}

bool TKestrixMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The window sees every key first, before the control that has the focus.
    if (event->type() != QEvent::KeyPress || watched != windowHandle())
        return QMainWindow::eventFilter(watched, event);
    // Returning true swallows the key before the focused control sees it; the runner decides which
    // keys it takes.
    if (page_ == kRunPage) return runner_->KeyPressed(*static_cast<QKeyEvent*>(event));
    // Whatever the key starts (a drill's next item) is placed on the timeline now.
    WindowTimeline::Input now(timeline_);
    return false;
}

void TKestrixMainForm::FormShow() {
    std::error_code ignored;
    // Any debug.txt left in the common folder is deleted; a missing file or a failure is ignored.
    std::filesystem::remove(env_.commonFolder / "debug.txt", ignored);
    ContestTypeComboBoxChange();
    Contest->LeagueTableCheckBox->setEnabled(true);
    Contest->ApplyDurationRule();
    shown_ = true;
    League->HideUpdate();
    // Installed only now, because the native window exists only once the form is shown.
    windowHandle()->installEventFilter(this);
    // As the first activation does; without a window manager there may be none.
    StyleComboBoxChange();
}

void TKestrixMainForm::closeEvent(QCloseEvent* event) {
    // closing_ makes the saving run once, even if close is requested again. The event is accepted
    // either way.
    if (!closing_) {
        closing_ = true;
        // Closing leaves the key page as a change of page does, but only edits are worth a
        // question here.
        if (page_ == kSetupPage && PageControl2->currentIndex() == kKeystrokePage &&
            KeyEditor->HasUnsavedEdits())
            KeyEditor->AskToSave();
        // The page is switched by hand, so page_ is set and the runner stopped explicitly below.
        PageControl1->SelectSilently(kSetupPage);
        // A run in progress is abandoned: nothing of it is logged or scored, but its record is
        // written. A pile-up left behind a drill page ends too, as on the way to the setup page.
        if (page_ != kSetupPage) runner_->Stop(true);
        page_ = kSetupPage;
        StopDrills();
        SaveSetupValues(CurrentSetup(), *env_.settings);
        env_.settings->Write(kFormStateGroup, kGeometry, saveGeometry().toBase64().toStdString());
        // When Sync fails, the user is told where the settings should have gone; the window still
        // closes.
        if (!env_.settings->Sync())
            ShowMessage(Printf("Cannot write the settings to\n%s\n\nThe settings of this session "
                               "are not saved.",
                               env_.settings->Location().c_str()),
                        "Kestrix", NoticeKind::Error);
    }
    event->accept();
}

void TKestrixMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Each activation reapplies the chosen visual style.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) StyleComboBoxChange();
}

// The same values are saved on close and handed to runs and drills.
SetupValues TKestrixMainForm::CurrentSetup() const {
    SetupValues values;
    Contest->Read(values);
    MyStation->Read(values);
    IncomingSignals->Read(values);
    VisualStyle->Read(values);
    values.QRA = station_.ExchangeParameters[10];
    values.BestScores = bestScores_;
    return values;
}

const ContestCatalogueRow& TKestrixMainForm::ChosenContest() const {
    const ContestCatalogueRow* row = CatalogueRow(Contest->ContestTypeComboBox->currentIndex());
    // Falls back to catalogue row 0 when the combo index has no row, for example index -1 with
    // nothing selected.
    return row ? *row : ContestCatalogue()[0];
}

void TKestrixMainForm::ContestTypeComboBoxChange() {
    // The station's parameters count as not loaded for the newly chosen contest.
    station_.ParametersLoaded = false;
    const ContestCatalogueRow& row = ChosenContest();
    // Only the VHF contest offers the EU filter, and it has no second radio.
    MyStation->SO2RGroupBox->setVisible(HasSecondRadio(row.ClassNumber));
    Contest->OnlyEUCallsCheckBox->setVisible(row.ClassNumber == kClassVHF);
    ShowBestScore(row.BestScoreSlot);
    // A hidden second radio must not keep an ear.
    EarRouting();
}

void TKestrixMainForm::ShowBestScore(int slot) {
    // Only the contest shown has a score field; slot is 1-based, so slot 4 shows bestScores_[3].
    if (slot == ChosenContest().BestScoreSlot)
        Contest->CurrentScoreEdit->setText(
            QString::number(bestScores_[static_cast<size_t>(slot - 1)]));
}

void TKestrixMainForm::WebSettingsButtonClick() {
    // A non-modal dialog that deletes itself on close. A password entered in it goes to the league
    // table's keyring and session copy.
    auto* dialog = new WebSettingsDialog(
        *env_.settings, ToStdString(MyStation->MyCallsignEdit->text()),
        [this](const QString& password) { League->StorePassword(password); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void TKestrixMainForm::StyleComboBoxChange() {
    const QString name = VisualStyle->StyleComboBox->currentText();
    // Nothing is applied for index -1 or an empty name.
    if (VisualStyle->StyleComboBox->currentIndex() >= 0 && !name.isEmpty())
        visual_styles::Apply(name);
}

void TKestrixMainForm::EarRouting() {
    // A hidden SO2R group counts as no second radio, whatever its boxes hold.
    senders_.ApplyEarRouting(EarRoutingFor(!MyStation->SO2RGroupBox->isHidden(),
                                           MyStation->EnableSO2RCheckBox->isChecked(),
                                           MyStation->SO2RSpeakerCheckBox->isChecked()));
}

// Leaving setup asks about key edits when the key page is open, even if the change is then refused
// for an empty callsign. Other pages may always be left.
bool TKestrixMainForm::PageControl1Changing(int from, int) {
    if (from != kSetupPage) return true;
    if (PageControl2->currentIndex() == kKeystrokePage) KeyEditor->AskToSave();
    return !MyStation->MyCallsignEdit->text().isEmpty();
}

// page_ holds the previous page until here. Run → callsign drill calls Stop(false), drill → setup
// calls Stop(true), and setup → run calls nothing.
void TKestrixMainForm::PageControl1Change(int page) {
    const int from = page_;
    page_ = page;
    // Leaving the run page ends the run; the setup page also ends the pile-up, which outlives
    // a switch to a drill page.
    if (from == kRunPage || (from != kSetupPage && page == kSetupPage))
        runner_->Stop(page == kSetupPage);
    {
        // A drill's first item is placed on the timeline now.
        WindowTimeline::Input now(timeline_);
        StopDrills();
        if (page == kCallsignPage) {
            StartDrill(*callsignSession_);
        } else if (page == kNumbersPage) {
            CallsignDrill->ClearResults();
            StartDrill(*numbersSession_);
        }
    }
    // The run starts after the Input scope above has closed.
    if (page == kRunPage) StartRun();
}

void TKestrixMainForm::StartRun() {
    MyStation->ReleaseOwnStation();  // the run makes its own on the same voice
    const ContestCatalogueRow& contest = ChosenContest();
    RunSetup setup;
    setup.values = CurrentSetup();
    // The key table is copied by the contest's class number, so edits made later on the key page
    // do not reach this run.
    setup.keys = keyTables_[static_cast<size_t>(contest.ClassNumber)];
    runner_->Start(setup, std::string(contest.DisplayName));
}

void TKestrixMainForm::StartDrill(DrillSession& session) {
    // A drill starts with an empty run log.
    Run->ClearLog();
    session.Start(CurrentSetup());
}

void TKestrixMainForm::StopDrills() {
    callsignSession_->Stop();
    numbersSession_->Stop();
}

void TKestrixMainForm::SetScoreLine(const QString& line) {
    Label6->setText(line);
}

bool TKestrixMainForm::PageControl2Changing(int from, int) {
    // Leaving the key page asks about saving; the change is always allowed.
    if (from == kKeystrokePage) KeyEditor->AskToSave();
    return true;
}

void TKestrixMainForm::PageControl2Change(int page) {
    const ContestCatalogueRow& contest = ChosenContest();
    // My station gets the first helper voice, the cut-number choice and, when ticked, the
    // Europe-only option; the key page gets the contest's class and name.
    if (page == kMyStationPage) {
        RunParameters parameters;
        parameters.Voice = &senders_.Helper1();
        parameters.CutNumbers = IncomingSignals->CutNumbersItem();
        if (Contest->OnlyEUCallsCheckBox->isChecked()) parameters.Options = kOptionEuropeanOnly;
        MyStation->Activate(contest.ClassNumber, parameters);
    } else if (page == kKeystrokePage) {
        KeyEditor->Activate(contest.ClassNumber, ToQString(contest.DisplayName));
    }
}

}  // namespace kestrix
