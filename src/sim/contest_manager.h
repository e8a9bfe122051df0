#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/random_number.h"
#include "sim/trainer_contest.h"

namespace kestrix {

class TCWSender;

// The pile-up: up to eight calling stations, one per station voice. It decides who answers
// a CQ, narrows the callers to the best match of what the operator typed, forwards the
// window's requests to the stations still in play, and reports when every voice has fallen
// silent so the operator's next message does not talk over them.
class TTrainerContestManager {
public:
    static constexpr int kSlots = 8;
    using Voices = std::array<TCWSender*, kSlots>;

    // Voices must carry their slot number as Tag; a missing voice leaves its slot empty.
    TTrainerContestManager(const Voices& voices, int typeCode, RunParameters parameters);
    ~TTrainerContestManager();
    TTrainerContestManager(const TTrainerContestManager&) = delete;
    TTrainerContestManager& operator=(const TTrainerContestManager&) = delete;

    // The pile-up.
    void SelectCallers();
    void MatchPartial(const std::string& fragment);
    TTrainerContest* BestStation() const;
    void Remove(const TTrainerContest* station);
    int ActiveCount() const;

    // Requests to the calling stations.
    void SendCalls();
    void SendCallsDelayed(int slot);  // -1: every calling station
    void SendText(const std::string& text);
    void SendExchange(StationSettings& settings, const std::string& text);
    void CopyEntry(const EntryFields& entry);  // every station, calling or not
    void MarkCallCorrected();
    void StopAll();

    // The voices.
    bool IsBusy() const { return BusyMask != 0; }
    void VoiceStarted(TCWSender& voice);
    void VoiceDone(TCWSender& voice);
    std::function<void(TTrainerContestManager&)> OnAllSent;

    // Passed to the station in slot 0 (nothing without one).
    const FieldTexts* GetFieldTexts() const;
    void FilterExchangeKey(char& key) const;
    void FieldEntered(int field);
    void LoadMyStation(StationSettings& settings, SettingsStore* store);
    std::string GetCQKeyName() const;
    void ExpandMacro(const StationSettings& settings, const std::string& keyTemplate,
                     std::string& text) const;

    std::array<bool, kSlots> Active{};
    std::array<int, kSlots> Score{};
    uint32_t BusyMask = 0;
    int StationCount = 0;
    std::array<std::unique_ptr<TTrainerContest>, kSlots> Stations;

private:
    bool IsCalling(int slot) const;
    template <class Fn>
    void ForEachCalling(Fn fn);

    RandomNumber random_;
    Voices voices_{};
};

}  // namespace kestrix
