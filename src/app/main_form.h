#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/window_timeline.h"
#include "sim/random_number.h"
#include "sim/station_settings.h"
#include "trainer/callsign_drill.h"
#include "trainer/drill_voice.h"
#include "trainer/key_file.h"
#include "trainer/numbers_drill.h"
#include "trainer/sender_set.h"
#include "trainer/setup_values.h"

class QLabel;

namespace kestrix {

class ContestPage;
class ContestRunner;
class DrillPage;
class GuardedTabWidget;
class IncomingSignalsPage;
class KeyEditorPage;
class MyStationPage;
class RunPage;
class SettingsStore;
class SoundDevice;
class TAboutForm;
class TLeagueTable;
class TTrainerContest;
class VisualStylePage;
struct ContestCatalogueRow;

// What the window works with, given to it so that a test can hand it a memory store, a
// virtual sound device and folders of its own.
struct MainFormEnvironment {
    SettingsStore* settings = nullptr;
    SoundDevice* sound = nullptr;
    // The sound device's mixer: its timeline is the window's time. Nothing else may hand its
    // played buffers back (a virtual device must be told not to).
    AudioMixer* mixer = nullptr;
    std::filesystem::path personalFolder;        // the key file, the replay records
    std::filesystem::path commonFolder;          // the shared data: pool, country file, rosters
    std::function<void()> raiseProcessPriority;  // empty: the priority is left alone
};

// The program's only window: the setup pages, the run page and the two drills. It owns the
// senders, the settings, the key tables, the country file and the operator's station object,
// creates the pages and wires them; the pages do the rest.
class TKestrixMainForm final : public QMainWindow {
    Q_OBJECT

public:
    enum Page { kSetupPage, kRunPage, kCallsignPage, kNumbersPage };  // PageControl1
    enum SetupPage {                                                  // PageControl2
        kContestPage,
        kMyStationPage,
        kIncomingSignalsPage,
        kVisualStylePage,
        kKeystrokePage,
    };
    static constexpr int kStartWidth = 866;
    static constexpr int kStartHeight = 600;
    static constexpr int kMinimumWidth = 862;
    static constexpr int kMinimumHeight = 584;

    explicit TKestrixMainForm(MainFormEnvironment environment, QWidget* parent = nullptr);
    ~TKestrixMainForm() override;

    // What the setup pages hold now, as it is stored.
    SetupValues CurrentSetup() const;
    const ContestCatalogueRow& ChosenContest() const;

    SenderSet& Senders() { return senders_; }
    WindowTimeline& Timeline() { return timeline_; }
    ContestRunner& Runner() { return *runner_; }
    StationSettings& Station() { return station_; }
    KeyTables& KeyAssignments() { return keyTables_; }
    std::unique_ptr<TTrainerContest>& OwnStation() { return ownStation_; }
    CallsignDrillSession& CallsignSession() { return *callsignSession_; }
    NumbersDrillSession& NumbersSession() { return *numbersSession_; }
    const DrillVoice& DrillPlayer() const { return drillVoice_; }

    // The score line above the pages (Label6), shared by the run page and the drills.
    void SetScoreLine(const QString& line);

    QLabel* Label6;
    GuardedTabWidget* PageControl1;
    GuardedTabWidget* PageControl2;
    ContestPage* Contest;
    MyStationPage* MyStation;
    IncomingSignalsPage* IncomingSignals;
    VisualStylePage* VisualStyle;
    KeyEditorPage* KeyEditor;
    RunPage* Run;
    DrillPage* CallsignDrill;  // "Run Just Callsigns"
    DrillPage* NumbersDrill;   // "Run Just Numbers"
    TAboutForm* AboutForm;
    // A contest run offers its new best score through OfferUpdate when its clock runs out.
    TLeagueTable* League;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePages();
    void CreateDrills();
    void CreateMenu();
    void FormCreate();
    void FormShow();
    void ContestTypeComboBoxChange();
    void StyleComboBoxChange();
    void EarRouting();
    bool PageControl1Changing(int from, int to);
    void PageControl1Change(int page);
    void StartRun();
    void StartDrill(DrillSession& session);
    void StopDrills();
    bool PageControl2Changing(int from, int to);
    void PageControl2Change(int page);
    void WebSettingsButtonClick();
    void ShowBestScore(int slot);

    MainFormEnvironment env_;
    WindowTimeline timeline_;  // before the senders: their voices play on its timeline
    SenderSet senders_;
    StationSettings station_;
    std::array<int, 10> bestScores_{};
    KeyTables keyTables_{};
    std::unique_ptr<TTrainerContest> ownStation_;  // on Helper1: goes before the senders
    // The window's draw; every instance shares one state, which FormCreate reseeds.
    RandomNumber random_;
    // The drills play on CWSender2: made after the senders, so they let go of it first.
    DrillCallsignPool drillPool_;
    DrillVoice drillVoice_;
    std::unique_ptr<CallsignDrillSession> callsignSession_;
    std::unique_ptr<NumbersDrillSession> numbersSession_;
    int page_ = kSetupPage;  // the page of PageControl1 in use
    bool shown_ = false;
    bool closing_ = false;
    // The run loop sends through the senders and the station record: it goes first.
    std::unique_ptr<ContestRunner> runner_;
};

}  // namespace kestrix
