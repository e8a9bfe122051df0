#pragma once

#include <memory>

#include "refdata/member_rosters.h"
#include "sim/trainer_contest.h"

namespace kestrix {

// NAQP: name and location. Stations are members of the NAQP roster.
class TTrainerNAQPContest : public TTrainerContest {
public:
    TTrainerNAQPContest() : TTrainerContest(kClassNAQP) {}
    explicit TTrainerNAQPContest(const RunParameters& parameters)
        : TTrainerContest(kClassNAQP, parameters) {}

    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
    void LoadMyStation(StationSettings& settings, SettingsStore* store) override;
    void ShowMyStation(ParameterEdits& edits, const StationSettings& settings) override;
    bool ReadMyStation(const ParameterEdits& edits, StationSettings& settings) override;

    // The operator's roster entry: the roster's, or one made up for an operator who is not
    // a member.
    const TNAQPMember* MyEntry = nullptr;

private:
    const TNAQPMember* member_ = nullptr;  // the drawn station's roster entry
    std::unique_ptr<TNAQPMember> madeUpEntry_;
};

}  // namespace kestrix
