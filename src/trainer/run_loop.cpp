/*
 * Drives a simulated contest run on the frame pump's timeline: operator inputs, the pump's ticks
 * and the voices' completions all enter here, and each input entry point first brings the pump to
 * that input's frame. A state machine in state_ decides what a key does (KeyStep, KeyStepByState)
 * and what follows when the operator's message or the pile-up's calls end (EndStep). A message
 * sent while stations are still keying is held in pending_ with its follow-on state pushed on a
 * small stack; StopAll then makes the manager report all sent, and EndStep sends the held message
 * and pops the state. Start must come before any input, and Leave detaches every handler so late
 * voice events reach nothing.
 */
#include "trainer/run_loop.h"

#include <algorithm>

#include "audio/cw_sender.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "refdata/country_file.h"
#include "refdata/text.h"
#include "sim/contest_catalogue.h"
#include "sim/contest_factory.h"
#include "trainer/ear_routing.h"

namespace kestrix {

namespace {

// OnTick runs OneSecond on every tenth tick.
constexpr int kTicksPerSecond = 10;
// In the pile-up, every fourth expiry of a station timer picks the callers again before that
// station calls.
constexpr int kWakeDivider = 4;
// After each logged contact a Draw(1000) below this sets noNewCallers_ until the next CQ; a second
// radio raises it to kThresholdSO2R.
constexpr int kThresholdOneRadio = 50;
constexpr int kThresholdSO2R = 400;
// The second radio's receive noise while the operator listens (ReceiveMode).
constexpr int kSO2RReceiveNoise = 6;
// DQRM keys at this speed, this many Hz below the operator's pitch (SendDqrm).
constexpr int kDqrmSpeed = 25;
constexpr int kDqrmPitchOffset = 15;
// The next DQRM call comes 20 to kMaxDqrmCountdown seconds after the last, in steps of 5.
constexpr int kDqrmShortestPause = 20;
// Example: a draw of 3 gives 20 + 5 * 3 = 35 seconds.
constexpr int kDqrmPauseStep = 5;

const char* const kDqrmTexts[] = {"Cq Cq cq test", "QRL? QRL?",  "5nn 3725",   "NR?",
                                  "CL? ",          "eeeeeeeeee", "tetetetete", "tttttttttt"};

// The template without its first "%c " (either case): the report part of a callsign-and-
// report message, kept to be sent again.
std::string WithoutFirstCall(const std::string& keyTemplate) {
    // The bound keeps i + 2 in range; "TU %c 5nn" becomes "TU 5nn", and a template with no "%c "
    // comes back unchanged.
    for (size_t i = 0; i + 2 < keyTemplate.size(); ++i) {
        if (keyTemplate[i] == '%' && UpperChar(keyTemplate[i + 1]) == 'C' &&
            keyTemplate[i + 2] == ' ')
            return keyTemplate.substr(0, i) + keyTemplate.substr(i + 3);
    }
    return keyTemplate;
}

std::string ClockText(int seconds) {
    // Negative seconds show as 00:00; 125 shows as 02:05.
    const int s = std::max(seconds, 0);
    return Printf("%02d:%02d", s / 60, s % 60);
}

// Closes a sender without its events reaching anybody, and gives its handlers back.
void CloseQuietly(TCWSender& sender) {
    // The handlers are moved aside and cleared so Close has none to raise, then put back so the
    // sender has them for the next run.
    auto onStart = std::move(sender.OnStart);
    auto onStop = std::move(sender.OnStop);
    auto morseSent = std::move(sender.MorseSent);
    sender.OnStart = sender.OnStop = sender.MorseSent = nullptr;
    sender.Close();
    sender.OnStart = std::move(onStart);
    sender.OnStop = std::move(onStop);
    sender.MorseSent = std::move(morseSent);
}

}  // namespace

RunLoop::RunLoop(SenderSet& senders, FramePump& pump, RunView& view, StationSettings& station,
                 SettingsStore* store)
    : senders_(senders), pump_(pump), view_(view), station_(station), store_(store), keys_(*this) {
    // One call timer per station voice: timer i belongs to the manager's station i.
    timers_.Allocate(SenderSet::kStationVoices);
}

RunLoop::~RunLoop() {
    // Detaches the voices' handlers from this object and ends the pile-up.
    Leave(true);
}

// ---- inputs ----

void RunLoop::Begin(uint64_t frame) {
    // Every input entry point calls this first, so the pump has been run up to the input's frame
    // and stamped with it before the input changes anything.
    pump_.RunUpTo(frame);
    pump_.StampEvent(frame);
}

void RunLoop::Start(uint64_t frame, const RunSetup& setup) {
    Begin(frame);
    // Whatever an earlier run left behind goes first, so that every voice starts afresh on
    // the timeline and nothing of that run reaches this one.
    Leave(true);
    CloseAllSenders();
    RandomNumber();  // the run's draws follow from the time it starts, not from earlier runs

    setup_ = setup;
    const SetupValues& v = setup_.values;
    const ContestCatalogueRow* row = CatalogueRow(v.Style);
    // An unknown contest style falls back to the catalogue's first row.
    if (!row) row = CatalogueRow(0);
    classNumber_ = row->ClassNumber;
    bestScoreSlot_ = row->BestScoreSlot;

    active_ = true;
    // Set before BuildStations, which raises it only when it builds a second radio.
    noNewCallersThreshold_ = kThresholdOneRadio;
    so2rQso_ = so2rReportSent_ = callsignEdited_ = noNewCallers_ = false;
    state_ = kIdle;
    stackSize_ = 0;
    pending_.reset();
    operatorMask_ = 0;
    mySentReport_.clear();
    carrierCountdown_ = 0;
    ResetTimers();

    // The ear routing, as the setup page left it.
    const bool so2rVisible = HasSecondRadio(classNumber_);
    senders_.ApplyEarRouting(
        EarRoutingFor(so2rVisible, Checked(v.SO2REnabled), Checked(v.SO2RLeftEar)));
    view_.HideLeagueTableButton();
    clockStarted_ = ended_ = false;
    runLength_ = v.DurationMinutes() * 60;
    view_.SetClockText(ClockText(runLength_));
    view_.ShowClock(true);
    startSecond_ = DefaultClock().WallSecond();

    TCWSender& helper1 = senders_.Helper1();
    // Each start of a Helper1 message sets the sender's bit in operatorMask_; its end or stop
    // clears it in OnHelper1Finished, which moves the state machine on once no bit is left.
    helper1.OnStart = [this](TCWSender& s) { operatorMask_ |= 1u << (s.Tag % 32); };
    helper1.MorseSent = [this](TCWSender& s) { OnHelper1Finished(s, false); };
    helper1.OnStop = [this](TCWSender& s) { OnHelper1Finished(s, true); };
    BuildStations(v);

    keys_.ClearEntries();
    correctRun_ = correctSO2R_ = score_ = 0;
    station_.QsoCounter = 1;
    view_.SetScoreLine("");
    view_.ClearLog();
    view_.ClearDrillLogs();

    state_ = kIdle;
    StartStep();
    // StartClock sets this again, so the rate counts from this run's first CQ.
    firstCq_.reset();

    // The pile-up, one station per voice.
    RunParameters parameters = own_->Parameters;
    parameters.InitialSpeed = v.InitialWpm();
    parameters.Bandwidth = v.BandwidthHz();
    parameters.Pitch = v.PitchHz();
    parameters.SpeedSpread = v.MaxSpeed;
    parameters.Options = (Checked(v.Effects) ? kOptionMorseEffects : 0) |
                         (Checked(v.SignalStrength) ? kOptionVariableStrength : 0);
    parameters.SecondVoice = nullptr;
    TTrainerContestManager::Voices voices{};
    // The station count is clamped to 1..kStationVoices and voices past it stay null: 3 stations
    // fill voices 0 to 2.
    for (int i = 0; i < std::clamp(v.Stations(), 1, SenderSet::kStationVoices); ++i)
        voices[static_cast<size_t>(i)] = &senders_.Voice(i);
    station_.ContestClass = classNumber_;
    manager_ = std::make_unique<TTrainerContestManager>(voices, classNumber_, parameters);
    // The pile-up's end of sending drives the state machine just as the end of Helper1's message
    // does.
    manager_->OnAllSent = [this](TTrainerContestManager&) { EndStep(); };

    ShowEntryFields();
    view_.FocusEntryField(kCallsignEdit);
    station_.MyCallsign = v.Callsign;
    // The manager reads the station record from the store only when it is not marked as loaded.
    if (!station_.ParametersLoaded) manager_->LoadMyStation(station_, store_);

    secondDivider_ = kTicksPerSecond;
    // The first tick comes one tick after the event's frame; ticks go on until Leave stops them.
    pump_.StartTicks(pump_.EventFrame() + FramePump::kTickFrames, [this] { OnTick(); });
    for (int i = 0; i < kButtonCount; ++i) {
        const KeyAssignment& key = setup_.keys[static_cast<size_t>(i)];
        view_.SetButtonCaption(i, Printf("F%d - %s", i + 1, key.KeyLabel.Text().c_str()));
    }
    // The Insert button shows the Insert key record's label alone, with no F-number.
    view_.SetButtonCaption(
        kInsertButton,
        setup_.keys[static_cast<size_t>(KeyRecordIndex(KeyCode::Insert))].KeyLabel.Text());
    view_.SetHint(Printf("Press %s to send CQ and get started", manager_->GetCQKeyName().c_str()));
}

void RunLoop::BuildStations(const SetupValues& v) {
    // The operator's own station keys the operator's messages on Helper1 and, with QRM, owns
    // the interference generator on the QRM voice.
    RunParameters own;
    own.Voice = &senders_.Helper1();
    own.SecondVoice = Checked(v.QRM) ? &senders_.QRMSender() : nullptr;
    own.Pitch = v.PitchHz();
    own.SpeedSpread = v.MaxSpeed;
    own.CutNumbers = v.Numbers;
    own.Options = Checked(v.EUCallsigns) ? kOptionEuropeanOnly : 0;
    own_ = CreateTrainerContest(classNumber_, &own);

    // A second radio is built only for a class that has one and when the setup enables it; its
    // sender is fixed at S7, with the setup's pitch and noise.
    if (HasSecondRadio(classNumber_) && Checked(v.SO2REnabled)) {
        TCWSender& so2rSender = senders_.SO2RSender();
        so2rSender.SetPitch(v.SO2RPitchHz());
        so2rSender.SetSigStrength(S7);
        so2rSender.SetNoiseLevel(v.SO2RNoise);
        RunParameters so2r;
        so2r.SecondVoice = &so2rSender;
        so2r.SpeedSpread = v.MaxSpeed;
        so2r.CutNumbers = v.Numbers;
        so2r.Options = own.Options;
        so2r_ = CreateTrainerContest(classNumber_, &so2r);
        noNewCallersThreshold_ = kThresholdSO2R;
    }

    CTYCheck* countries = StationData().Countries.get();
    // MyZone is -1 when there is no country file or the callsign matches no country.
    const CTYRecord* record = countries ? countries->FindCountry(v.Callsign) : nullptr;
    station_.MyZone = record ? record->CQZone : -1;

    senders_.CWSender2().Stop();
    own_->Speed = v.WorkingWpm();
    senders_.Helper1().SetPitch(v.PitchHz());
}

void RunLoop::ShowEntryFields() {
    for (int i = 0; i < kEntryFieldCount; ++i) {
        const std::string caption = FieldText(kFieldFirstEntryCaption + i);
        // A field is shown exactly when the contest class gives it a caption; fieldVisible_ keeps
        // that for the run.
        fieldVisible_[static_cast<size_t>(i)] = !caption.empty();
        view_.ShowEntryField(i, !caption.empty(), caption);
    }
}

void RunLoop::Stop(uint64_t frame, bool toSetupPage) {
    Begin(frame);
    // Going to the setup page ends the pile-up; otherwise the manager and its timers stay, though
    // no handler or tick reaches this loop any more.
    Leave(toSetupPage);
}

void RunLoop::Leave(bool endPileUp) {
    // Late events of the voices reach nothing from here on: the run is over for them.
    TCWSender& helper1 = senders_.Helper1();
    helper1.OnStart = helper1.OnStop = helper1.MorseSent = nullptr;
    if (manager_) manager_->OnAllSent = nullptr;
    pump_.StopTicks();
    // The clock and league button are hidden only when a run was active, so a second Leave leaves
    // the page alone.
    if (active_) {
        view_.ShowClock(false);
        view_.HideLeagueTableButton();
    }
    active_ = false;
    DestroyOwnStations();
    pending_.reset();
    stackSize_ = 0;
    operatorMask_ = 0;
    if (endPileUp) {
        ResetTimers();
        manager_.reset();  // stops every station voice first
    }
}

void RunLoop::DestroyOwnStations() {
    if (own_) {
        // Noise levels are zeroed before the stations go, so none stays on the senders after the
        // run.
        senders_.Helper1().SetNoiseLevel(0);
        senders_.Helper1().Stop();
        own_.reset();
    }
    if (so2r_) {
        senders_.SO2RSender().SetNoiseLevel(0);
        so2r_.reset();
    }
}

void RunLoop::CloseAllSenders() {
    for (TCWSender* sender : senders_.All()) CloseQuietly(*sender);
}

void RunLoop::ButtonClick(uint64_t frame, int button) {
    Begin(frame);
    keys_.ButtonClick(button);
}

bool RunLoop::KeyDown(uint64_t frame, KeyCode key, bool alt) {
    Begin(frame);
    return keys_.KeyDown(key, alt);
}

std::optional<TypedChar> RunLoop::KeyPress(uint64_t frame, TypedChar character) {
    Begin(frame);
    return keys_.KeyPress(character);
}

void RunLoop::CallsignEditChange(uint64_t frame) {
    Begin(frame);
    CallsignChanged();
}

// ---- carried state ----

CarriedRunState RunLoop::Carried() const {
    // The pool stays default when no station pool exists.
    CarriedRunState state;
    state.esmStage = EsmStage();
    state.dqrmCountdown = DqrmCountdown();
    if (const CallsignPool* pool = StationData().Pool.get()) state.pool = *pool;
    return state;
}

void RunLoop::RestoreCarried(const CarriedRunState& state) {
    keys_.SetEsmStage(state.esmStage);
    dqrmCountdown_ = state.dqrmCountdown;
    // The station data is made to exist before its pool is overwritten.
    EnsureStationData();
    *StationData().Pool = state.pool;
}

// ---- the operator's transmissions ----

void RunLoop::Transmit(const std::string& text, bool bothEars) {
    // A late event after the run page was left: nothing goes out through a station that has
    // gone.
    if (!own_) return;
    // While the operator sends, DQRM drops to S0 and receive noise to zero; ReceiveMode restores
    // both once Helper1's messages have ended.
    senders_.DQRMCWSender().SetSigStrength(S0);
    own_->SetReceiveNoise(0);
    if (so2r_) so2r_->SetReceiveNoise(0);
    DebugOutput(text);
    own_->SendOwn(text, bothEars);
}

// Example: with the pile-up keying, Queue("CL?", kCallAsked) stores the text and pushes
// kCallAsked; StopAll's "all sent" runs EndStep, which transmits "CL?" and pops kCallAsked into
// state_.
void RunLoop::Queue(const std::string& text, int state) {
    // The pending message and the stack are complete before StopAll, which normally raises
    // "all sent" (and so the end step) before it returns.
    pending_ = text;
    Push(state);
    manager_->StopAll();
}

void RunLoop::SendOrQueue(const std::string& text, int state) {
    // With nothing keying, the message goes out now and state_ changes at once; otherwise the
    // state arrives through Queue's push and EndStep's pop.
    if (manager_->IsBusy()) {
        Queue(text, state);
    } else {
        Transmit(text, true);
        state_ = state;
    }
}

void RunLoop::SendOrQueueAfterAll(const std::string& text, int state, bool pushCurrent) {
    // Held back while the operator's own message is still going out, too.
    if (manager_->IsBusy() || operatorMask_ != 0) {
        Queue(text, state);
        return;
    }
    Transmit(text, true);
    // pushCurrent saves the state from before this message, so the kCallAsked end step pops back
    // to it; the queued path pushes only the new state.
    if (pushCurrent) Push(state_);
    state_ = state;
}

void RunLoop::ReceiveMode() {
    senders_.DQRMCWSender().SetSigStrength(S5);
    // The own station's noise comes from the setup; the second radio always hears
    // kSO2RReceiveNoise.
    if (own_) own_->SetReceiveNoise(setup_.values.RxNoise);
    if (so2r_) so2r_->SetReceiveNoise(kSO2RReceiveNoise);
}

void RunLoop::OnHelper1Finished(TCWSender& sender, bool stopped) {
    // A message handed over in the last piece of the one before it is still to be heard: the
    // end of the earlier one is not its end.
    if (!stopped && !sender.TextToSend().empty()) return;
    senders_.RestoreHelper1Ears();
    if (!active_) return;
    // Tag % 32 keeps the shift inside the 32-bit mask; only when every Helper1 message has ended
    // does the loop listen again and take its next step.
    operatorMask_ &= ~(1u << (sender.Tag % 32));
    if (operatorMask_ != 0) return;
    ReceiveMode();
    EndStep();
}

// ---- the steps ----

void RunLoop::StartStep() {
    ResetTimers();
    // Opens the operator's voice; its end runs the end step in the idle state.
    own_->SendOwn(" ", true);
}

void RunLoop::KeyStep(int action, const std::string& keyTemplate) {
    // Keys do nothing unless a run is active, not ended, and has its pile-up and own station.
    if (!active_ || ended_ || !manager_ || !own_) return;
    // The second radio sees every key action before the run's own handling.
    if (so2r_) so2r_->OperatorAction(action);
    switch (action) {
        case kActionSendCQ:
            ResetTimers();
            state_ = kCqSent;
            so2rQso_ = false;
            noNewCallers_ = false;
            // A CQ clears the SO2R contact and the no-new-callers pause, so its end lets callers
            // in again.
            SendOrQueue(Expand(keyTemplate), kCqSent);
            return;
        case kActionRequestCallsign:
            // CL? is sent or held, and then the action still goes through KeyStepByState for the
            // current state.
            SendOrQueueAfterAll("CL?", kCallAsked, true);
            break;
        case kActionLogQso:
            // This action never reaches KeyStepByState; it logs a second-radio contact only
            // without ESM.
            if (!Checked(setup_.values.ESM) && so2rQso_ && so2r_) LogSO2RQso();
            return;
        default:
            break;
    }
    KeyStepByState(action, keyTemplate);
}

void RunLoop::KeyStepByState(int action, const std::string& keyTemplate) {
    // The typed call, matched against the callers, and sent again or with the report.
    auto sendCall = [this](int pushed) {
        if (view_.EntryText(kCallsignEdit).empty()) return;
        ResetTimers();
        manager_->MatchPartial(TypedCall());
        if (manager_->IsBusy()) {
            Queue(TypedCall(), kCallAsked);
        } else {
            Transmit(TypedCall(), true);
            Push(pushed);
            state_ = kCallAsked;
        }
    };
    auto resendReport = [this] {
        ResetTimers();
        // A missing report is shown as an error, yet the empty report is still sent.
        if (mySentReport_.empty())
            ShowMessage("Unexpected missing report MySentReport", "Kestrix", NoticeKind::Error);
        SendOrQueue(mySentReport_, kReportSent);
    };

    switch (state_) {
        case kIdle: {
            // During a second-radio contact this key only reminds the operator to log it with
            // Enter.
            if (action == kActionLogQsoThenSendMorse && so2rQso_) {
                view_.SetHint("Press Enter to log the QSO");
                return;
            }
            if (action == kActionUnassigned) return;
            const std::string text = Expand(keyTemplate);
            if (text.empty()) return;
            Transmit(text, true);
            // Without a second radio an idle key just sends its text; with one, sending my call or
            // asking for the number starts a second-radio contact.
            if (!so2r_) return;
            if (action == kActionMyCall) {
                so2r_->OperatorCalled(station_.MyCallsign);
            } else if (action == kActionRequestSerialNumber) {
                so2r_->OperatorAskedAgain();
            } else {
                return;
            }
            so2rQso_ = true;
            so2rReportSent_ = false;
            return;
        }
        case kPileUp:
            if (action == kActionSendCallNumberReport) {
                callsignEdited_ = false;
                ResetTimers();
                manager_->MatchPartial(TypedCall());
                const std::string text = Expand(keyTemplate);
                // Only the report part is kept for resending: "%c 5nn %n" keeps the expansion of
                // "5nn %n".
                mySentReport_ = Expand(WithoutFirstCall(keyTemplate));
                if (manager_->IsBusy()) {
                    Queue(text, kReportSent);
                } else {
                    Transmit(text, true);
                    // Only a draw of 10 from Draw(100) has the caller ask for the number again
                    // when the report ends (kRepeatDue).
                    state_ = Draw(100) == 10 ? kRepeatDue : kReportSent;
                }
            } else if (action == kActionHisCall) {
                sendCall(state_);
            }
            return;
        case kReportSent:
            ResetTimers();
            return;
        case kRepeatAsked:
            resendReport();
            return;
        // Only kExchangeIn reaches the actions below.
        case kExchangeIn:
            break;
        default:
            return;  // halted, CQ sent, report resent, repeat due, number or call asked
    }

    switch (action) {
        case kActionSendSerialNumber:
            resendReport();
            return;
        case kActionSendConfirmation:
            SendOrQueue(Expand(keyTemplate), kCqSent);
            return;
        case kActionHisCall:
            // After the call the state returns to kExchangeIn.
            sendCall(kExchangeIn);
            return;
        case kActionRequestSerialNumber:
            // The number request also waits for the operator's own message, and changes state
            // without saving the old one.
            SendOrQueueAfterAll("nr?", kNumberAsked, false);
            return;
        case kActionSendCallNumberReport:
            callsignEdited_ = false;
            ResetTimers();
            manager_->MatchPartial(TypedCall());
            if (manager_->IsBusy()) {
                // Held back, only the typed call is queued; mySentReport_ keeps the report from
                // before.
                Queue(TypedCall(), kReportResent);
            } else {
                const std::string text = Expand(keyTemplate);
                mySentReport_ = Expand(WithoutFirstCall(keyTemplate));
                Transmit(text, false);
                state_ = kReportResent;
            }
            return;
        case kActionLogQsoThenSendMorse:
            LogRunQso(keyTemplate);
            return;
        default:
            return;
    }
}

void RunLoop::EndStep() {
    if (!active_ || ended_ || !manager_) return;
    // A held message comes before the state's own step: it goes out, and the state saved for it is
    // popped.
    if (pending_) {
        const std::string text = *pending_;
        pending_.reset();
        Transmit(text, false);
        state_ = Pop();
        return;
    }
    switch (state_) {
        case kIdle:
            if (so2r_) so2r_->OperatorFinished();
            break;
        case kCqSent:
            if (noNewCallers_) break;  // nothing until the next CQ
            // The callers are chosen and start calling; the wake divider restarts for the
            // pile-up's timers.
            manager_->SelectCallers();
            wakeDivider_ = kWakeDivider;
            manager_->SendCalls();
            state_ = kPileUp;
            break;
        case kPileUp:
        case kRepeatAsked:
        case kExchangeIn:
            // Each voice calls again after 1.2 to 2.2 s.
            for (int i = 0; i < manager_->StationCount; ++i) timers_.Start(i, 125 + Draw(100));
            break;
        case kReportResent:
            ResetTimers();
            // An empty message, which the sender plays as one blank.
            SendOrQueue(Expand(""), kReportSent);
            // The blank's end comes back here in kReportSent, where the stations send their
            // exchange from the entries copied again then.
            manager_->CopyEntry(Entries());
            callsignEdited_ = false;
            break;
        case kReportSent:
        case kNumberAsked:
            ResetTimers();
            manager_->CopyEntry(Entries());
            manager_->SendExchange(station_, station_.MyCallsign);
            state_ = kExchangeIn;
            break;
        case kRepeatDue:
            ResetTimers();
            // When this ask ends, the kRepeatAsked end step starts the timers, and OnTick asks
            // again as timer 0 runs out.
            manager_->SendText("nr?");
            state_ = kRepeatAsked;
            break;
        case kCallAsked:
            ResetTimers();
            manager_->SendCalls();
            // Back to the state saved by the call's sender, or the pile-up when none was saved.
            state_ = stackSize_ == 0 ? kPileUp : Pop();
            break;
        default:
            break;
    }
}

void RunLoop::OnTick() {
    if (!active_) return;
    if (!ended_) {
        if (state_ == kPileUp) {
            PileUpTick();
        } else if (state_ == kRepeatAsked && timers_.Remaining(0) > 0 && timers_.Tick(0) == 0) {
            if (carrierCountdown_ > 0) {
                senders_.Helper1().QRMToneAmplitude = 1000;
                senders_.Helper1().QRMTonePitch = carrierPitch_;
            }
            manager_->SendText("nr?");
        }
        if (so2r_) so2r_->Tick();
        if (Checked(setup_.values.Effects)) CarrierEffect();
    }
    // The second count goes on after the end, so OneSecond keeps comparing the best score.
    if (--secondDivider_ <= 0) {
        secondDivider_ = kTicksPerSecond;
        OneSecond();
    }
}

void RunLoop::PileUpTick() {
    // Stations are scanned from the last; a timer counts down only while above zero, and its
    // expiry makes that station call after a delay.
    for (int i = manager_->StationCount - 1; i >= 0; --i) {
        if (timers_.Remaining(i) <= 0 || timers_.Tick(i) != 0) continue;
        if (--wakeDivider_ <= 0) {
            wakeDivider_ = kWakeDivider;
            manager_->SelectCallers();
        }
        manager_->SendCallsDelayed(i);
    }
}

void RunLoop::CarrierEffect() {
    // A carrier's countdown runs down one tick at a time; a new one starts only when Draw(5000) is
    // below 20, lasting Draw(800) ticks.
    if (carrierCountdown_ > 0) {
        --carrierCountdown_;
        return;
    }
    if (Draw(5000) >= 20) return;
    carrierCountdown_ = Draw(800);
    const int p = setup_.values.PitchHz();
    // At least 100 Hz below or above the operator's pitch: p = 600 gives 500 - Draw(250) or 700 +
    // Draw(350).
    carrierPitch_ =
        Draw(5) % 2 == 1 ? p - 100 - Draw((p - 100) / 2) : p + 100 + Draw((p + 100) / 2);
}

void RunLoop::OneSecond() {
    if (!ended_) {
        const int64_t now = DefaultClock().WallSecond();
        int64_t remaining = runLength_;
        // Until the first CQ starts the clock, the start follows the wall clock and the full
        // length shows; a 1800 s run started at second 1000 shows 25:00 at second 1300.
        if (!clockStarted_)
            startSecond_ = now;
        else
            remaining = runLength_ + startSecond_ - now;
        view_.SetClockText(ClockText(static_cast<int>(remaining)));
        // KeyStep, EndStep and the tick's pile-up work all check ended_, so at zero the run does
        // nothing more.
        if (remaining < 1) {
            ResetTimers();
            ended_ = true;
        }
    }
    if (ended_) CompareBestScore();
    // DQRM counts down only once the clock runs, and it goes on after the end.
    if (Checked(setup_.values.DQRM) && clockStarted_ && --dqrmCountdown_ < 1) SendDqrm();
}

void RunLoop::CompareBestScore() {
    const SetupValues& v = setup_.values;
    // bestScoreSlot_ counts from 1.
    const int best = v.BestScores[static_cast<size_t>(bestScoreSlot_ - 1)];
    const bool higher = score_ > best;
    // The league button needs a higher score, a duration that offers the table and the setup's
    // league option; the page hears the comparison either way, every second after the end.
    if (higher && SetupValues::OffersLeagueTable(v.Duration) && Checked(v.LeagueTable))
        view_.ShowLeagueTableButton("New highest score - update the League Table ?");
    view_.BestScoreCompared(bestScoreSlot_, score_, higher);
}

void RunLoop::SendDqrm() {
    TCWSender& dqrm = senders_.DQRMCWSender();
    dqrm.SetPitch(setup_.values.PitchHz() - kDqrmPitchOffset);
    dqrm.Speed = kDqrmSpeed;
    dqrm.SetCodeString(kDqrmTexts[Draw(7)]);
    dqrmCountdown_ =
        kDqrmShortestPause +
        kDqrmPauseStep * Draw((kMaxDqrmCountdown - kDqrmShortestPause) / kDqrmPauseStep);
}

void RunLoop::StartClock() {
    if (!active_ || ended_) return;
    clockStarted_ = true;
    // Only the run's first CQ sets firstCq_, the start of the rate in UpdateScore.
    if (!firstCq_) firstCq_ = DefaultClock().TickCount();
}

void RunLoop::Escape() {
    if (!active_) return;
    // kHalted matches no step in EndStep or KeyStepByState, so the run waits until a CQ sets a new
    // state; a second-radio contact keeps its state.
    if (!ended_ && state_ != kIdle && !so2rQso_) state_ = kHalted;
    senders_.Helper1().Stop();
}

// ---- contacts and score ----

void RunLoop::LogRunQso(const std::string& keyTemplate) {
    ResetTimers();
    manager_->CopyEntry(Entries());
    const std::string typed = TypedCall();
    manager_->MatchPartial(typed);
    // The best-matching caller leaves the pile-up; with none, the contact is logged as an
    // unrecognised call.
    TTrainerContest* station = manager_->BestStation();
    manager_->Remove(station);

    std::string text;
    if (station) {
        // An edited call counts as corrected, and a corrected call is sent ahead of the template's
        // text.
        if (callsignEdited_) station->CallCorrected = true;
        text = Expand(keyTemplate);
        if (station->CallCorrected) text = Printf("%s %s", typed.c_str(), text.c_str());
    } else {
        text = Printf("tu %s", station_.MyCallsign.c_str());
    }
    // Once set, no new callers come until the next CQ; if no station is active either, the run
    // falls idle, else this message ends like a CQ and calls the pile-up in.
    if (Draw(1000) < noNewCallersThreshold_) noNewCallers_ = true;
    const bool dry = noNewCallers_ && manager_->ActiveCount() == 0;
    const bool held = manager_->IsBusy();
    if (held) {
        Queue(text, dry ? kIdle : kCqSent);
    } else {
        Transmit(text, true);
        state_ = dry ? kIdle : kCqSent;
    }

    // Numbers are three wide, with M before them while a second radio runs: counter 7 gives "M
    // 7".
    const char* numberFormat = so2r_ ? "M%3d" : "%3d";
    std::string line = Printf(numberFormat, station_.QsoCounter);
    if (station) {
        std::string stationLine;
        if (station->CheckCallerQso(Entries(), stationLine) == 1) ++correctRun_;
        line += stationLine;
    } else {
        const TimeOfDay now = DefaultClock().LocalTime();
        line += Printf("\t%02d:%02d\tUnrecognised call", now.hour, now.minute);
    }
    view_.AppendLogLine(line);
    ++station_.QsoCounter;
    keys_.ClearEntries();
    // After the clearing, which shows the callsign field's hint, so that this one is seen.
    if (dry && !held)
        view_.SetHint(Printf("No callers, press %s to send CQ", manager_->GetCQKeyName().c_str()));
    UpdateScore();
}

void RunLoop::LogSO2RQso() {
    if (!active_ || ended_ || !so2r_) return;
    std::string line;
    if (so2r_->CheckRunnerQso(Entries(), line) == 1) ++correctSO2R_;
    view_.AppendLogLine(Printf("S%3d", station_.QsoCounter) + line);
    ++station_.QsoCounter;
    keys_.ClearEntries();
    so2rQso_ = false;
    so2rReportSent_ = false;
    // The score the run ends with (and the best-score comparison and league record made of
    // it) must count a second-radio contact logged last.
    UpdateScore();
}

void RunLoop::UpdateScore() {
    // Example: 10 logged, with 8 run and 1 second-radio contacts correct, leaves 1 wrong: 40 + 10
    // - 5 = 45 points, 90%.
    const int logged = station_.QsoCounter - 1;
    const int correct = correctRun_ + correctSO2R_;
    const int wrong = logged - correct;
    score_ = 5 * correctRun_ + 10 * correctSO2R_ - 5 * wrong;
    int rate = 0;
    if (firstCq_ && logged > 0) {
        // Whole seconds since the first CQ, within a day.
        const uint32_t elapsed = (DefaultClock().TickCount() - *firstCq_) / 1000 % 86400;
        // 600 s over 10 contacts is 60 s each, so 60/Hr; under one second per contact gives a rate
        // of 0.
        const uint32_t perQso = elapsed / static_cast<uint32_t>(logged);
        if (perQso > 0) rate = static_cast<int>(3600 / perQso);
    }
    const int percent = logged > 0 ? correct * 100 / logged : 0;
    view_.SetScoreLine(
        Printf("%d/%d (%d%%), Score: %d, %d/Hr", correct, logged, percent, score_, rate));
}

void RunLoop::CallsignChanged() {
    const std::string typed = TypedCall();
    // HisCall follows the field in any state, and every change marks the call as edited for the
    // next report or log.
    station_.HisCall = typed;
    if (manager_ && own_ && active_ && !ended_) {
        if (state_ == kReportResent) {
            // What is left of the callsign-and-report message becomes the typed call. An
            // empty field ends the message where it stands (a blank already passed), rather
            // than leaving the voice with nothing that could ever end.
            senders_.Helper1().ResetCodeString(typed.empty() ? std::string(" ") : typed);
            manager_->CopyEntry(Entries());
        } else if (state_ == kExchangeIn) {
            // An edit during the exchange marks the call as corrected in the manager.
            manager_->MarkCallCorrected();
        }
    }
    callsignEdited_ = true;
}

// ---- helpers ----

std::string RunLoop::Expand(const std::string& keyTemplate) const {
    std::string text;
    // Empty text without a manager.
    if (manager_) manager_->ExpandMacro(station_, keyTemplate, text);
    return text;
}

std::string RunLoop::TypedCall() const {
    return std::string(Trim(view_.EntryText(kCallsignEdit)));
}

EntryFields RunLoop::Entries() const {
    return {view_.EntryText(kCallsignEdit), view_.EntryText(kReportEdit),
            view_.EntryText(kIOTAEdit), view_.EntryText(kNameEdit), view_.EntryText(kMemberEdit)};
}

std::string RunLoop::FieldText(int index) const {
    const FieldTexts* texts = BuiltInFieldTexts(classNumber_);
    // Empty for an unknown class or an index outside the table.
    if (!texts || index < 0 || index >= kFieldTextCount) return "";
    return std::string((*texts)[static_cast<size_t>(index)]);
}

void RunLoop::Push(int state) {
    // A push onto a full stack is lost.
    if (stackSize_ < static_cast<int>(stack_.size()))
        stack_[static_cast<size_t>(stackSize_++)] = state;
}

int RunLoop::Pop() {
    // An empty stack gives kIdle.
    return stackSize_ > 0 ? stack_[static_cast<size_t>(--stackSize_)] : kIdle;
}

int RunLoop::Draw(int n) {
    return SimulationRandom().Random(n);
}

}  // namespace kestrix
