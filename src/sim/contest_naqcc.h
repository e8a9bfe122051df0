#pragma once

#include "refdata/member_rosters.h"
#include "sim/trainer_contest.h"

namespace kestrix {

// NAQCC Sprint: SPC (state, province or country) and member number. Stations are members of
// the NAQCC roster; `Location` holds the SPC.
class TTrainerNAQCCContest : public TTrainerContest {
public:
    TTrainerNAQCCContest() : TTrainerContest(kClassNAQCC) {}
    explicit TTrainerNAQCCContest(const RunParameters& parameters)
        : TTrainerContest(kClassNAQCC, parameters) {}

    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
    void LoadMyStation(StationSettings& settings, SettingsStore* store) override;
    void ShowMyStation(ParameterEdits& edits, const StationSettings& settings) override;
    bool ReadMyStation(const ParameterEdits& edits, StationSettings& settings) override;

private:
    const TNAQCCMember* member_ = nullptr;  // the drawn station's roster entry
};

}  // namespace kestrix
