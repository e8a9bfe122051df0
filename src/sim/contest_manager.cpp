/*
 * Runs a pile-up of contest stations, with one station created for each voice that is present, and
 * sets each voice's callbacks to report back here. Active and Score hold the pile-up state.
 * SelectCallers fills slots, MatchPartial narrows them to the best match for typed text,
 * BestStation picks one and Remove takes it out. The Send methods reach only slots that are active
 * and have a positive score. BusyMask tracks the voices that are sounding, and OnAllSent fires
 * when the last one finishes. Questions about the rules go to the station in slot 0.
 */
#include "sim/contest_manager.h"

#include <algorithm>

#include "audio/cw_sender.h"
#include "sim/contest_factory.h"
#include "sim/message_templates.h"

namespace kestrix {

// Because parameters is taken by value, the loop can change Voice for each slot while everything
// else is shared.
TTrainerContestManager::TTrainerContestManager(const Voices& voices, int typeCode,
                                               RunParameters parameters)
    : voices_(voices) {
    for (int i = 0; i < kSlots; ++i) {
        TCWSender* voice = voices[static_cast<size_t>(i)];
        if (!voice) continue;
        parameters.Voice = voice;
        Stations[static_cast<size_t>(i)] = CreateTrainerContest(typeCode, &parameters);
        // All three callbacks capture this. The destructor clears them before the manager goes
        // away.
        voice->MorseSent = [this](TCWSender& v) { VoiceDone(v); };
        voice->OnStop = [this](TCWSender& v) { VoiceDone(v); };
        voice->OnStart = [this](TCWSender& v) { VoiceStarted(v); };
        ++StationCount;
    }
    BusyMask = 0;
}

TTrainerContestManager::~TTrainerContestManager() {
    // The voices outlive the manager: they must not call back into it, not even from the
    // stop below, or "all sent" would reach the window from a manager being destroyed.
    for (TCWSender* voice : voices_) {
        if (!voice) continue;
        voice->MorseSent = nullptr;
        voice->OnStop = nullptr;
        voice->OnStart = nullptr;
    }
    StopAll();
}

bool TTrainerContestManager::IsCalling(int slot) const {
    const auto i = static_cast<size_t>(slot);
    // A slot that is active but has a score of 0 is still in the pile-up but sends nothing.
    // MatchPartial uses this to silence stations that did not match.
    return slot < StationCount && Stations[i] && Active[i] && Score[i] > 0;
}

template <class Fn>
void TTrainerContestManager::ForEachCalling(Fn fn) {
    for (int slot = 0; slot < kSlots; ++slot)
        if (IsCalling(slot)) fn(*Stations[static_cast<size_t>(slot)]);
}

void TTrainerContestManager::SelectCallers() {
    int count = 0;
    for (int slot = 0; slot < StationCount; ++slot) {
        const auto i = static_cast<size_t>(slot);
        if (!Active[i] || !Stations[i]) continue;
        ++count;
        // Stations already calling get their score reset to the callsign length, which undoes any
        // earlier MatchPartial narrowing.
        Score[i] = static_cast<int>(Stations[i]->Callsign.size());
    }
    // The target is between 1 and StationCount. Free slots fill from the lowest index until the
    // count reaches the target. Example: with StationCount 3, two stations active and a target of
    // 1, no station is added.
    const int target = random_.Random(StationCount) + 1;
    for (int slot = 0; slot < StationCount && count < target; ++slot) {
        const auto i = static_cast<size_t>(slot);
        if (Active[i] || !Stations[i]) continue;
        Active[i] = true;
        // A failed draw scores 0, so that slot becomes active but does not call.
        Score[i] = Stations[i]->DrawStation();
        ++count;
    }
}

void TTrainerContestManager::MatchPartial(const std::string& fragment) {
    // With a single station there is nothing to narrow.
    if (StationCount <= 1) return;
    // The saved scores come back when no active station matches, so a fragment that matches nobody
    // leaves the pile-up as it was.
    const auto saved = Score;
    int best = 0;
    for (int slot = 0; slot < StationCount; ++slot) {
        const auto i = static_cast<size_t>(slot);
        Score[i] = (Active[i] && Stations[i]) ? Stations[i]->MatchScore(fragment) : 0;
        if (Active[i]) best = std::max(best, Score[i]);
    }
    if (best == 0) {
        Score = saved;
        return;
    }
    // Ties keep every best match. Example: scores 3, 5, 5 become 0, 5, 5.
    for (int& score : Score)
        if (score < best) score = 0;
}

TTrainerContest* TTrainerContestManager::BestStation() const {
    TTrainerContest* best = nullptr;
    int bestScore = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto i = static_cast<size_t>(slot);
        // The comparison is strictly greater, so on a tie the lowest slot wins. The result is null
        // when every active score is 0.
        if (Active[i] && Score[i] > bestScore && Stations[i]) {
            best = Stations[i].get();
            bestScore = Score[i];
        }
    }
    return best;
}

void TTrainerContestManager::Remove(const TTrainerContest* station) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto i = static_cast<size_t>(slot);
        // A null station matches no slot.
        if (station && Stations[i].get() == station) {
            Score[i] = 0;
            Active[i] = false;
        }
    }
}

int TTrainerContestManager::ActiveCount() const {
    // The count includes active slots whose score is 0.
    return static_cast<int>(std::count(Active.begin(), Active.end(), true));
}

void TTrainerContestManager::SendCalls() {
    ForEachCalling([](TTrainerContest& s) { s.SendCall(); });
}

void TTrainerContestManager::SendCallsDelayed(int slot) {
    if (slot == -1) {
        ForEachCalling([](TTrainerContest& s) { s.SendCallDelayed(); });
    } else if (slot >= 0 && slot < kSlots && IsCalling(slot)) {
        Stations[static_cast<size_t>(slot)]->SendCallDelayed();
    }
}

void TTrainerContestManager::SendText(const std::string& text) {
    ForEachCalling([&text](TTrainerContest& s) { s.SendText(text); });
}

void TTrainerContestManager::SendExchange(StationSettings& settings, const std::string& text) {
    ForEachCalling([&](TTrainerContest& s) { s.SendExchange(settings, text); });
}

void TTrainerContestManager::CopyEntry(const EntryFields& entry) {
    // Every station gets the entry, including stations that are not calling.
    for (auto& station : Stations)
        if (station) station->CopyEntry(entry);
}

void TTrainerContestManager::MarkCallCorrected() {
    for (auto& station : Stations)
        if (station) station->CallCorrected = true;
}

void TTrainerContestManager::StopAll() {
    for (auto& station : Stations)
        if (station && station->Voice) station->Voice->Stop();
}

void TTrainerContestManager::VoiceStarted(TCWSender& voice) {
    // Tag modulo 32 picks the bit. With Tag equal to the slot number, only bits 0 to 7 are used.
    BusyMask |= 1u << (static_cast<uint32_t>(voice.Tag) % 32u);
}

void TTrainerContestManager::VoiceDone(TCWSender& voice) {
    // A done event with no voice busy is ignored, so a stop when everything is already quiet does
    // not raise OnAllSent again.
    if (BusyMask == 0) return;
    BusyMask &= ~(1u << (static_cast<uint32_t>(voice.Tag) % 32u));
    // OnAllSent fires only when the last busy bit clears.
    if (BusyMask == 0 && OnAllSent) OnAllSent(*this);
}

const FieldTexts* TTrainerContestManager::GetFieldTexts() const {
    // Slot 0 stands in for every station, since all of them were created from the same class
    // number.
    return Stations[0] ? &Stations[0]->GetFieldTexts() : nullptr;
}

void TTrainerContestManager::FilterExchangeKey(char& key) const {
    if (Stations[0]) Stations[0]->FilterExchangeKey(key);
}

void TTrainerContestManager::FieldEntered(int field) {
    if (Stations[0]) Stations[0]->FieldEntered(field);
}

void TTrainerContestManager::LoadMyStation(StationSettings& settings, SettingsStore* store) {
    if (Stations[0]) Stations[0]->LoadMyStation(settings, store);
}

std::string TTrainerContestManager::GetCQKeyName() const {
    return Stations[0] ? Stations[0]->GetCQKeyName() : std::string();
}

void TTrainerContestManager::ExpandMacro(const StationSettings& settings,
                                         const std::string& keyTemplate, std::string& text) const {
    if (Stations[0]) kestrix::ExpandMacro(*Stations[0], settings, keyTemplate, text);
}

}  // namespace kestrix
