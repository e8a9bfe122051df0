/*
 * Drives the headless operator. Heard records what each station voice is handed and reads the
 * second radio's voice for the runner's CQ and exchange, while Observe notes when the station
 * voices and Helper1 have all fallen silent. Act runs at NextActionFrame and either makes a
 * planned second-radio call or runs Think, which works through NeedCq, AwaitCallers and
 * AwaitExchange, or hands over to WorkSecondRadio while a second-radio contact is open. Each step
 * that hands something to the run ends in Listen, so only texts heard after it count for the next
 * decision. Every choice draws from the operator's own xorshift state, seeded from the options.
 */
#include "trainer/bot_operator.h"

#include <algorithm>

#include "audio/morse_table.h"
#include "refdata/text.h"
#include "sim/expected_entry.h"

namespace kestrix {

namespace {

// Frames for a duration in seconds, truncated; all timing in this file is counted in mixed frames.
constexpr uint64_t Seconds(double s) {
    return static_cast<uint64_t>(s * kSampleRate);
}

// Act looks again this often unless a planned second-radio call falls earlier.
constexpr uint64_t kLookEvery = Seconds(0.05);
constexpr uint64_t kNoCallersWait = Seconds(3);
constexpr uint64_t kSecondRadioWait = Seconds(12);
constexpr uint64_t kNoReplyWait = Seconds(6);
constexpr uint64_t kNoRunnerWait = Seconds(20);
constexpr uint64_t kLongSilence = Seconds(30);
constexpr uint64_t kImpatience = Seconds(2);

// Exact after trimming and upper-casing, so "nr?" counts but "NR? NR?" does not.
bool IsNumberRequest(const std::string& text) {
    return UpperCase(Trim(text)) == "NR?";
}

// The callsign in a CQ: the first word after "CQ" that holds a digit ("CQ Test K1ABC EU005").
std::string CallInCq(const std::vector<std::string>& words) {
    // Words before the first CQ are ignored; an empty result means no CQ, or no word with a digit
    // after it.
    bool afterCq = false;
    for (const std::string& w : words) {
        if (UpperCase(w) == "CQ")
            afterCq = true;
        else if (afterCq && w.find_first_of("0123456789") != std::string::npos)
            return w;
    }
    return "";
}

}  // namespace

// Also checks every buffer for the queued end piece, so a message still counts as keying when
// TextToSend is already empty.
bool IsKeying(const TCWSender& sender) {
    if (!sender.TextToSend().empty()) return true;
    for (int i = 0; i < TCWSender::kBufferCount; ++i)
        if (sender.Buffer(i).user == TCWSender::kBufferQueuedEnd) return true;
    return false;
}

BotOperator::BotOperator(const BotOptions& options, RunLoop& run, HeadlessRunView& view,
                         SenderSet& senders)
    : options_(options),
      run_(run),
      view_(view),
      senders_(senders),
      state_(options.seed * 2654435761u ^ 0x5BD1E995u) {
    // A xorshift state of zero yields only zeros, so a seed that mixes to zero is replaced by 1.
    if (state_ == 0) state_ = 1;
    // Drawn here so that even the first CQ waits a reaction time after the frequency falls silent.
    reaction_ = Reaction();
}

uint32_t BotOperator::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Between 0.25 s and just under 0.70 s of frames.
uint64_t BotOperator::Reaction() {
    return Seconds(0.25) + Next() % Seconds(0.45);
}

// ---- hearing ----

void BotOperator::Heard(const TCWSender& sender, const std::string& text, uint64_t frame) {
    // The second radio's texts never go into heard_: a CQ names the runner, a blank text marks the
    // pause after it, and a text that starts with the own callsign while Called is the runner's
    // exchange.
    if (&sender == &senders_.SO2RSender()) {
        const std::vector<std::string> words = SplitWords(text);
        const std::string runnerCall = CallInCq(words);
        if (!runnerCall.empty()) {
            runnerCall_ = runnerCall;
            runnerJustCalledCq_ = true;
            return;
        }
        if (words.empty()) {
            // The pause after a CQ: the moment to call the runner.
            if (runnerJustCalledCq_ && WantsSecondRadio()) {
                // Planned 0.05 to 0.15 s after the pause; wake_ is pulled forward so that Act runs
                // in time for it.
                so2rCallAt_ = frame + Seconds(0.05) + Next() % Seconds(0.1);
                wake_ = std::min(wake_, so2rCallAt_);
            }
            // Only the first blank after the exchange sets the end, so a later pause does not move
            // it.
            if (so2r_ == SO2RPhase::Called && !runnerExchange_.empty() && !runnerExchangeEnded_)
                runnerExchangeEnded_ = frame;
        } else if (so2r_ == SO2RPhase::Called && words[0] == run_.Station().MyCallsign) {
            // Everything after the callsign word, leading space included: "K1ABC 5NN 15" gives "
            // 5NN 15".
            runnerExchange_ = Trim(text).substr(words[0].size());
            runnerExchangeEnded_ = 0;
        }
        // Any other text clears the flag, so only a blank that comes right after the CQ plans a
        // call.
        runnerJustCalledCq_ = false;
        return;
    }
    // Only the station voices are kept; texts from any other sender are dropped.
    for (int i = 0; i < SenderSet::kStationVoices; ++i) {
        if (&sender == &senders_.Voice(i)) {
            heard_.push_back({frame, text});
            return;
        }
    }
}

bool BotOperator::Quiet() const {
    const TTrainerContestManager* manager = run_.Manager();
    // Without a manager no station voice is checked, and only Helper1 decides.
    const int stations = manager ? manager->StationCount : 0;
    for (int i = 0; i < stations; ++i)
        if (IsKeying(senders_.Voice(i))) return false;
    return !IsKeying(senders_.Helper1());
}

void BotOperator::Observe(uint64_t frame) {
    const bool quiet = Quiet();
    // Set only on the change from busy to quiet, so the time measured is that of the current
    // silence.
    if (quiet && !quiet_) quietSince_ = frame;
    quiet_ = quiet;
}

std::vector<std::string> BotOperator::CallsHeard() const {
    std::vector<std::string> calls;
    // Single-word texts other than NR?, without duplicates and in the order heard: "K1ABC",
    // "K1ABC", "NR?", "5NN 15" give only K1ABC.
    for (size_t i = listenFrom_; i < heard_.size(); ++i) {
        const std::string call(Trim(heard_[i].text));
        if (call.empty() || call.find(' ') != std::string::npos || IsNumberRequest(call)) continue;
        if (std::find(calls.begin(), calls.end(), call) == calls.end()) calls.push_back(call);
    }
    return calls;
}

// Every text with a space counts as a reply; duplicates are kept.
std::vector<std::string> BotOperator::RepliesHeard() const {
    std::vector<std::string> replies;
    for (size_t i = listenFrom_; i < heard_.size(); ++i) {
        const std::string reply(Trim(heard_[i].text));
        if (reply.find(' ') != std::string::npos) replies.push_back(reply);
    }
    return replies;
}

bool BotOperator::NumberAsked() const {
    for (size_t i = listenFrom_; i < heard_.size(); ++i)
        if (IsNumberRequest(heard_[i].text)) return true;
    return false;
}

bool BotOperator::WantsSecondRadio() const {
    // The second radio can be worked only while the run radio is idle: before the first CQ,
    // or when the pile-up has dried up.
    const bool idle = stats_.cqs == 0 || view_.hint.starts_with("No callers");
    // Apart from the idle run radio, this needs a second-radio station, no open second-radio
    // contact, no exchange awaited, a run still going and a silent own voice.
    return run_.SO2RStation() && so2r_ == SO2RPhase::None && phase_ != Phase::AwaitExchange &&
           idle && !run_.Ended() && !IsKeying(senders_.Helper1());
}

// Holds CQs back for at most kSecondRadioWait from the first look that wanted the runner; the
// timer resets whenever the runner is not wanted, and StartCq also resets it.
bool BotOperator::WaitingForSecondRadio() {
    if (!WantsSecondRadio()) {
        secondRadioWaitStart_ = 0;
        return false;
    }
    if (!secondRadioWaitStart_) secondRadioWaitStart_ = now_;
    return now_ - secondRadioWaitStart_ < kSecondRadioWait;
}

// ---- deciding ----

void BotOperator::Act(uint64_t frame) {
    now_ = frame;
    // The planned call takes this look instead of Think, and the conditions are checked again
    // because they may have changed since the pause.
    if (so2rCallAt_ && frame >= so2rCallAt_) {
        so2rCallAt_ = 0;
        if (WantsSecondRadio()) {
            Press(KeyCode::F4);
            so2r_ = SO2RPhase::Called;
            so2rSince_ = frame;
            runnerExchange_.clear();
            runnerExchangeEnded_ = 0;
            reaction_ = Reaction();
            ++stats_.so2rCalls;
        }
    } else {
        Think();
    }
    // Next look, kept no later than a planned call.
    wake_ = frame + kLookEvery;
    if (so2rCallAt_) wake_ = std::min(wake_, so2rCallAt_);
}

void BotOperator::Think() {
    // StartCq runs only once after the end; each later look returns here.
    if (run_.Ended()) {
        // Once more after the end, as a user would, to see that nothing moves.
        if (!pokedAfterEnd_) StartCq();
        pokedAfterEnd_ = true;
        return;
    }
    if (so2r_ != SO2RPhase::None) {
        WorkSecondRadio();
        return;
    }
    // Zero while anything is keying, so every wait below needs real silence.
    const uint64_t quietFor = quiet_ ? now_ - quietSince_ : 0;
    switch (phase_) {
        case Phase::NeedCq:
            // The first CQ and each CQ after a logged second-radio contact wait for silence plus a
            // reaction time.
            if (quiet_ && quietFor >= reaction_ && !WaitingForSecondRadio()) StartCq();
            break;
        case Phase::AwaitCallers:
            AwaitCallers(quietFor);
            break;
        case Phase::AwaitExchange:
            AwaitExchange(quietFor);
            break;
    }
}

void BotOperator::AwaitCallers(uint64_t quietFor) {
    const std::vector<std::string> calls = CallsHeard();
    // More than 30 s since the last step forces a CQ, even while the frequency is busy.
    const bool longSilence = now_ - listenFrame_ > kLongSilence;
    // With no calls, the operator waits until it has been quiet for 3 s, then sends a CQ unless it
    // is holding back for the runner.
    if (calls.empty()) {
        if (!quiet_ || quietFor < kNoCallersWait) {
            if (longSilence) StartCq();
            return;
        }
        // With the pile-up dry, the second radio's runner first.
        if (!WaitingForSecondRadio()) StartCq();
        return;
    }
    // Now and then the operator answers before the callers have finished: the message is held
    // back until they stop.
    const bool impatient = !quiet_ && options_.accuracy < 100 && !IsKeying(senders_.Helper1()) &&
                           now_ - heard_[listenFrom_].frame > kImpatience && Chance(1);
    // Impatience needs accuracy under 100, a silent own voice, the step's first text heard more
    // than 2 s ago and a 1% draw; heard_[listenFrom_] exists because calls is not empty.
    if (!impatient && (!quiet_ || quietFor < reaction_)) {
        if (longSilence) StartCq();
        return;
    }
    if (impatient) ++stats_.impatient;
    // Half the error share: at accuracy 80 there is a 10% chance of CL? (F6), at most twice per
    // step, because StartCq and Answer reset asks_.
    const int unsure = (100 - options_.accuracy) / 2;
    if (options_.mode == BotMode::Keys && asks_ < 2 && Chance(unsure)) {
        Press(KeyCode::F6);
        ++stats_.callAsks;
        ++asks_;
        Listen();
        return;
    }
    // Any of the distinct callsigns heard, with equal weight.
    const std::string& call = calls[Next() % calls.size()];
    if (Fumbles() && Chance(3)) {
        // The callsign alone first: the callers repeat.
        Replace(kCallsignEdit, call);
        Press(KeyCode::F5);
        ++stats_.fumbles;
        Listen();
        return;
    }
    Answer(call);
}

void BotOperator::AwaitExchange(uint64_t quietFor) {
    // Thirty seconds since the last step without silence abandons the contact.
    if (!quiet_ || quietFor < reaction_) {
        if (now_ - listenFrame_ > kLongSilence) GiveUp();
        return;
    }
    const std::vector<std::string> replies = RepliesHeard();
    if (!replies.empty()) {
        // NR? at most once per contact, with the same half error share as CL?.
        if (asks_ < 1 && Chance((100 - options_.accuracy) / 2)) {
            // Not sure of the exchange: NR? (with ESM, Enter on an empty exchange does that).
            if (options_.mode == BotMode::Keys)
                Press(KeyCode::F7);
            else
                PressEnter();
            ++stats_.numberAsks;
            ++asks_;
            Listen();
            return;
        }
        // At most one resend per contact, 4% of the time, and half of those retype the callsign.
        if (Fumbles() && !resent_ && Chance(4)) {
            // The callsign and report once more, the callsign retyped while it goes out.
            Press(KeyCode::Insert);
            if (Chance(50)) Replace(kCallsignEdit, typedCall_);
            resent_ = true;
            ++stats_.fumbles;
            Listen();
            return;
        }
        // The station that heard its call right replies without naming it; prefer that one.
        const auto exact = std::find_if(replies.begin(), replies.end(), [this](const auto& r) {
            // A reply that names no callsign comes from the station whose call was copied right.
            return SplitReply(run_.ClassNumber(), r).callsign.empty();
        });
        // Without such a reply, the first reply heard is logged.
        LogContact(exact != replies.end() ? *exact : replies.front());
        return;
    }
    if (NumberAsked()) {
        // The station asked "nr?": the report again (with ESM, Enter does that).
        if (options_.mode == BotMode::Keys)
            Press(KeyCode::F2);
        else
            PressEnter();
        Listen();
        return;
    }
    // Six seconds from the step with neither a reply nor NR? abandons the contact.
    if (now_ - listenFrame_ > kNoReplyWait) GiveUp();
}

void BotOperator::WorkSecondRadio() {
    const bool ownSilent = !IsKeying(senders_.Helper1());
    if (so2r_ == SO2RPhase::Called) {
        // The runner's exchange must have ended a reaction time ago and the own voice must be
        // silent; a mistake here only mistypes the callsign.
        if (runnerExchangeEnded_ && now_ >= runnerExchangeEnded_ + reaction_ && ownSilent) {
            const bool mistake = Chance(100 - options_.accuracy);
            EntryFields entry = ExpectedEntry(run_.ClassNumber(), runnerCall_, runnerExchange_,
                                              run_.Setup().values.Numbers);
            if (mistake) {
                ++stats_.mistakes;
                entry.CallsignEdit = Mistype(entry.CallsignEdit);
            }
            Replace(kCallsignEdit, entry.CallsignEdit);
            TypeExchange(entry);
            // The report; with ESM, Enter sends it while it has not gone yet.
            if (options_.mode == BotMode::Keys)
                Press(KeyCode::F2);
            else
                PressEnter();
            so2r_ = SO2RPhase::Reported;
            so2rSince_ = now_;
        } else if (now_ - so2rSince_ > kNoRunnerWait) {
            // The runner did not come back. F1 also ends the contact on the second radio,
            // which Enter alone would go on trying to finish.
            so2r_ = SO2RPhase::None;
            GiveUp(true);
        }
    } else if (so2r_ == SO2RPhase::Reported && ownSilent && now_ >= so2rSince_ + reaction_) {
        // Only once the own report has ended and a reaction time has passed; the operator then
        // goes back to NeedCq with a fresh step.
        PressEnter();  // logs the contact on the second radio, with or without ESM
        so2r_ = SO2RPhase::None;
        phase_ = Phase::NeedCq;
        Listen();
    }
}

// ---- acting ----

void BotOperator::Listen() {
    // Starts a new step: earlier texts no longer count, the silence timers run from now, and a new
    // reaction time is drawn.
    listenFrom_ = heard_.size();
    listenFrame_ = now_;
    reaction_ = Reaction();
}

// In Keys mode, or with withF1, one CQ in four is a click on button 0 and the rest are F1. With
// ESM, a callsign field holding text first gets W with the flag set, so that Enter finds it empty.
void BotOperator::StartCq(bool withF1) {
    secondRadioWaitStart_ = 0;
    if (options_.mode == BotMode::Keys || withF1) {
        if (Next() % 4 == 0) {
            run_.ButtonClick(now_, 0);
            ++stats_.actions;
        } else {
            Press(KeyCode::F1);
        }
    } else {
        if (!view_.EntryText(kCallsignEdit).empty()) run_.KeyDown(now_, KeyCode::W, true);
        PressEnter();
    }
    ++stats_.cqs;
    phase_ = Phase::AwaitCallers;
    asks_ = 0;
    Listen();
}

// F12 in Keys mode and W otherwise, then a fresh CQ.
void BotOperator::GiveUp(bool withF1) {
    ++stats_.givenUp;
    if (options_.mode == BotMode::Keys)
        Press(KeyCode::F12);
    else
        run_.KeyDown(now_, KeyCode::W, true);
    StartCq(withF1);
}

// A mistake lands on the callsign or on the exchange with even odds. At accuracy 90, a callsign
// longer than 3, such as K1ABC, is typed as K1A 5% of the time.
void BotOperator::Answer(const std::string& call) {
    const bool mistake = Chance(100 - options_.accuracy);
    callMistake_ = mistake && Next() % 2 == 0;
    exchangeMistake_ = mistake && !callMistake_;
    if (mistake) ++stats_.mistakes;
    typedCall_ = call;
    if (callMistake_) {
        typedCall_ = Mistype(call);
    } else if (options_.accuracy < 100 && call.size() > 3 &&
               Chance((100 - options_.accuracy) / 2)) {
        typedCall_ = call.substr(0, 3);  // the callers narrow to those that match
        ++stats_.fragments;
    }
    Replace(kCallsignEdit, typedCall_);
    // With ESM, Enter sends; otherwise one time in four the Insert button is clicked, and the rest
    // of the time the Insert key is pressed.
    if (options_.mode == BotMode::EnterOnly) {
        PressEnter();
    } else if (Next() % 4 == 0) {
        run_.ButtonClick(now_, kInsertButton);
        ++stats_.actions;
    } else {
        Press(KeyCode::Insert);
    }
    // 2% of the time, only when Fumbles holds.
    if (Fumbles() && Chance(2)) {
        // Esc on the own message: the contact is lost, and the operator starts again later.
        run_.KeyPress(now_, TypedChar::Escape);
        ++stats_.fumbles;
    }
    phase_ = Phase::AwaitExchange;
    asks_ = 0;
    resent_ = false;
    Listen();
}

// A reply that names another callsign replaces the typed one, unless the typed one was a
// deliberate mistake that must stay.
void BotOperator::LogContact(const std::string& reply) {
    const StationReply r = SplitReply(run_.ClassNumber(), reply);
    std::string call = typedCall_;
    if (!r.callsign.empty() && r.callsign != typedCall_ && !callMistake_) {
        call = r.callsign;
        Replace(kCallsignEdit, call);
        ++stats_.corrections;
    }
    EntryFields entry =
        ExpectedEntry(run_.ClassNumber(), call, r.exchange, run_.Setup().values.Numbers);
    // An exchange mistake changes only the report field.
    if (exchangeMistake_) entry.ReportEdit = Mistype(entry.ReportEdit);
    TypeExchange(entry);
    if (options_.mode == BotMode::Keys) {
        run_.KeyPress(now_, TypedChar::Plus);
        ++stats_.actions;
    } else {
        PressEnter();
    }
    phase_ = Phase::AwaitCallers;
    Listen();
}

void BotOperator::Press(KeyCode key) {
    run_.KeyDown(now_, key, false);
    ++stats_.actions;
}

// Both the key-down and the typed Enter go to the run, and they count as one action.
void BotOperator::PressEnter() {
    run_.KeyDown(now_, KeyCode::Enter, false);
    run_.KeyPress(now_, TypedChar::Enter);
    ++stats_.actions;
}

// Only characters the run returns from KeyPress are added to the focused field; a change to the
// callsign field is reported to the run.
void BotOperator::Type(const std::string& text) {
    for (char c : text) {
        const std::optional<TypedChar> typed = run_.KeyPress(now_, Typed(c));
        const int field = view_.FocusedField();
        if (!typed || field < 0 || field >= kEntryFieldCount) continue;
        view_.SetEntryText(field, view_.EntryText(field) + CharOf(*typed));
        if (field == kCallsignEdit) run_.CallsignEditChange(now_);
    }
}

// Up to kEntryFieldCount Spaces move the focus forward, and a direct focus reaches the field if
// they did not. Old text is cleared before typing.
void BotOperator::Replace(int field, const std::string& text) {
    // Space moves on from field to field; a click reaches any field.
    for (int i = 0; i < kEntryFieldCount && view_.FocusedField() != field; ++i)
        run_.KeyPress(now_, TypedChar::Space);
    if (view_.FocusedField() != field) view_.FocusEntryField(field);
    if (!view_.EntryText(field).empty()) {
        view_.SetEntryText(field, "");
        if (field == kCallsignEdit) run_.CallsignEditChange(now_);
    }
    Type(text);
}

// Fields from kReportEdit on take report, IOTA, name and member in that order; hidden or empty
// ones are skipped.
void BotOperator::TypeExchange(const EntryFields& entry) {
    const std::string* fields[] = {&entry.ReportEdit, &entry.IOTAEdit, &entry.NameEdit,
                                   &entry.MemberEdit};
    for (int i = kReportEdit; i < kEntryFieldCount; ++i) {
        const std::string& text = *fields[i - kReportEdit];
        if (view_.Visible(i) && !text.empty()) Replace(i, text);
    }
}

// Empty text becomes "X". A digit moves by 1 to 9 places modulo 10, so it always changes: '7' with
// a draw of 4 gives (7+1+4)%10 = 2. A capital letter likewise becomes another capital, and any
// other character gets 'E' appended.
std::string BotOperator::Mistype(const std::string& text) {
    if (text.empty()) return "X";
    std::string wrong = text;
    const size_t at = Next() % wrong.size();
    const char c = wrong[at];
    if (c >= '0' && c <= '9')
        wrong[at] = static_cast<char>('0' + (c - '0' + 1 + Next() % 9) % 10);
    else if (c >= 'A' && c <= 'Z')
        wrong[at] = static_cast<char>('A' + (c - 'A' + 1 + Next() % 25) % 26);
    else
        wrong += 'E';
    return wrong;
}

}  // namespace kestrix
