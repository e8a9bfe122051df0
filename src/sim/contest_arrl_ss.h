#pragma once

#include "refdata/member_rosters.h"
#include "sim/trainer_contest.h"

namespace kestrix {

// ARRL Sweepstakes: serial number, precedence, callsign, check and section. Stations are
// members of the Sweepstakes roster.
class TTrainerARRL_SSContest : public TTrainerContest {
public:
    TTrainerARRL_SSContest() : TTrainerContest(kClassARRLSS) {}
    explicit TTrainerARRL_SSContest(const RunParameters& parameters)
        : TTrainerContest(kClassARRLSS, parameters) {}

    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
    void FilterExchangeKey(char& key) const override;
    void LoadMyStation(StationSettings& settings, SettingsStore* store) override;
    void ShowMyStation(ParameterEdits& edits, const StationSettings& settings) override;
    bool ReadMyStation(const ParameterEdits& edits, StationSettings& settings) override;

    const TARRLSSCWMember* MyEntry = nullptr;  // the operator's roster entry, if any

private:
    const TARRLSSCWMember* member_ = nullptr;  // the drawn station's roster entry
};

}  // namespace kestrix
