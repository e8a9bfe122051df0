#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/settings_store.h"
#include "sim/callsign_pool.h"
#include "sim/contest_manager.h"
#include "sim/key_table.h"
#include "sim/station_settings.h"
#include "sim/trainer_contest.h"
#include "trainer/frame_pump.h"
#include "trainer/operator_keys.h"
#include "trainer/run_view.h"
#include "trainer/sender_set.h"
#include "trainer/setup_values.h"

namespace kestrix {

// The operator's side of the current contact.
enum RunState : int {
    kHalted = 0,        // the operator interrupted a transmission with Esc
    kIdle = 1,          // no contact in progress; the operator may call CQ
    kCqSent = 2,        // a CQ (or a closing TU) is going out; callers wake when it ends
    kPileUp = 3,        // stations are calling
    kReportResent = 4,  // callsign and report again after the exchange came in
    kReportSent = 5,    // callsign and report going out; the station answers when it ends
    kRepeatDue = 6,     // like kReportSent, but the station will ask "nr?"
    kRepeatAsked = 7,   // the station asked "nr?" and asks on until the report comes again
    kNumberAsked = 8,   // the operator asked the station for its number
    kCallAsked = 9,     // "CL?" or the copied callsign; callers repeat when it ends
    kExchangeIn = 10,   // the station sent its exchange; the contact can be logged
};

// What a contest run starts from: the setup pages and the key table in force for the chosen
// contest (the one the key file holds, which the operator may have edited).
struct RunSetup {
    SetupValues values;
    KeyTable keys{};
};

// The longest wait, in seconds, from one DQRM call to the next.
inline constexpr int kMaxDqrmCountdown = 200;

// What a run takes over from the runs before it in the same program run. A replay restores
// it before starting the recorded run, so that the run is the same function of its events.
struct CarriedRunState {
    int esmStage = 0;
    int dqrmCountdown = 0;  // 0 to kMaxDqrmCountdown
    CallsignPool pool;  // the shared pool, after earlier runs' logged calls and filters
};

// A contest run on the "Run Contest" page: the run states and their stack, the message held
// back while stations send, the operator's and the stations' sending, logging and scoring,
// the clock, DQRM, the carrier effect and the second radio. The window owns one for its
// whole life and starts and stops a run each time the page is entered and left.
//
// Everything that moves a run comes in through the inputs below, each at a frame of the
// sound timeline, or from the frame pump (the voices' completions and the 100 ms ticks). All
// time is read from DefaultClock(), which is to be a FrameClock on the same timeline: a run
// is then the same function of its settings, its start time and its inputs, live or headless.
class RunLoop {
public:
    RunLoop(SenderSet& senders, FramePump& pump, RunView& view, StationSettings& station,
            SettingsStore* store = nullptr);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // ---- Inputs. `frame` is where on the timeline the input happens; the pump first hands
    // out every completion and tick before it.

    // The "Run Contest" page became active: a fresh run with new objects and zero counters.
    void Start(uint64_t frame, const RunSetup& setup);
    // Another page became active; the setup page also ends the pile-up. After this the
    // voices' late events reach nothing: nothing more is sent, queued, logged or scored.
    void Stop(uint64_t frame, bool toSetupPage);
    // A key went down; true when it is consumed. A key that types a character then brings
    // it to KeyPress.
    bool KeyDown(uint64_t frame, KeyCode key, bool alt = false);
    // A typed character (Enter, Esc, Space, "+", a letter...): what to type into the focused
    // field, or none when the key is consumed (or the character dropped).
    std::optional<TypedChar> KeyPress(uint64_t frame, TypedChar character);
    // Button1 .. Button8 (0 .. 7) or kInsertButton.
    void ButtonClick(uint64_t frame, int button);
    // The operator changed the callsign field (typing, deleting, pasting; not the run loop's
    // own clearing, which it reports to itself).
    void CallsignEditChange(uint64_t frame);

    // ---- What the window, the tests and a headless run read.
    bool Running() const { return active_; }  // between Start and Stop
    bool Ended() const { return ended_; }     // the clock has run out
    bool ClockStarted() const { return clockStarted_; }
    int State() const { return state_; }
    int StackDepth() const { return stackSize_; }
    bool HasPending() const { return pending_.has_value(); }
    uint32_t OperatorMask() const { return operatorMask_; }
    const TTrainerContestManager* Manager() const { return manager_.get(); }
    const TTrainerContest* OwnStation() const { return own_.get(); }
    const TTrainerContest* SO2RStation() const { return so2r_.get(); }
    int NoNewCallersThreshold() const { return noNewCallersThreshold_; }
    int Score() const { return score_; }
    int CorrectRunQsos() const { return correctRun_; }
    int CorrectSO2RQsos() const { return correctSO2R_; }
    int ClassNumber() const { return classNumber_; }
    const std::string& MySentReport() const { return mySentReport_; }
    const RunSetup& Setup() const { return setup_; }
    const StationSettings& Station() const { return station_; }
    int EsmStage() const { return keys_.EsmStage(); }
    int DqrmCountdown() const { return dqrmCountdown_; }

    CarriedRunState Carried() const;
    void RestoreCarried(const CarriedRunState& state);

private:
    friend class OperatorKeys;

    // Inputs.
    void Begin(uint64_t frame);

    // Run start and stop.
    void Leave(bool endPileUp);
    void DestroyOwnStations();
    void CloseAllSenders();
    void BuildStations(const SetupValues& v);
    void ShowEntryFields();

    // The operator's transmissions.
    void Transmit(const std::string& text, bool bothEars);
    void SendOrQueue(const std::string& text, int state);
    void Queue(const std::string& text, int state);
    void SendOrQueueAfterAll(const std::string& text, int state, bool pushCurrent);
    void ReceiveMode();
    void OnHelper1Finished(TCWSender& sender, bool stopped);

    // The steps.
    void StartStep();
    void KeyStep(int action, const std::string& keyTemplate);
    void KeyStepByState(int action, const std::string& keyTemplate);
    void EndStep();
    void OnTick();
    void PileUpTick();
    void CarrierEffect();
    void OneSecond();
    void CompareBestScore();
    void SendDqrm();

    // Contacts and score.
    void LogRunQso(const std::string& keyTemplate);
    void LogSO2RQso();
    void UpdateScore();
    void CallsignChanged();
    void Escape();
    void StartClock();

    // Helpers.
    std::string Expand(const std::string& keyTemplate) const;
    std::string TypedCall() const;
    EntryFields Entries() const;
    std::string FieldText(int index) const;
    void ResetTimers() { timers_.ClearAll(); }
    void Push(int state);
    int Pop();
    int Draw(int n);
    bool Checked(int state) const { return SetupValues::Checked(state); }

    SenderSet& senders_;
    FramePump& pump_;
    RunView& view_;
    StationSettings& station_;
    SettingsStore* store_;
    OperatorKeys keys_;

    RunSetup setup_;
    int classNumber_ = 0;
    int bestScoreSlot_ = 1;
    std::array<bool, kEntryFieldCount> fieldVisible_{};

    std::unique_ptr<TTrainerContest> own_;
    std::unique_ptr<TTrainerContest> so2r_;
    std::unique_ptr<TTrainerContestManager> manager_;

    bool active_ = false;
    int state_ = kIdle;
    std::array<int, 16> stack_{};
    int stackSize_ = 0;
    std::optional<std::string> pending_;
    uint32_t operatorMask_ = 0;

    bool clockStarted_ = false;
    bool ended_ = false;
    bool so2rQso_ = false;
    bool so2rReportSent_ = false;
    bool callsignEdited_ = false;
    bool noNewCallers_ = false;

    int correctRun_ = 0;
    int correctSO2R_ = 0;
    int score_ = 0;
    std::string mySentReport_;

    int runLength_ = 0;  // seconds
    int64_t startSecond_ = 0;
    std::optional<uint32_t> firstCq_;  // tick count of the first CQ
    int secondDivider_ = 10;

    TIntervalTimer timers_;  // call-again channels, one per voice, in ticks
    int wakeDivider_ = 4;
    int noNewCallersThreshold_ = 50;  // thousandths

    int dqrmCountdown_ = 0;     // seconds; carried from run to run
    int carrierCountdown_ = 0;  // ticks
    int carrierPitch_ = 0;
};

}  // namespace kestrix
