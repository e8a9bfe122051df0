#pragma once

#include "sim/trainer_contest.h"

namespace kestrix {

// ARRL Field Day: class and section. Only North American callsigns take part, so building
// a station with parameters narrows the shared pool to them for the rest of the program run.
class TTrainerARRL_FDContest : public TTrainerContest {
public:
    TTrainerARRL_FDContest();
    explicit TTrainerARRL_FDContest(const RunParameters& parameters);

    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
    void LoadMyStation(StationSettings& settings, SettingsStore* store) override;
    void ShowMyStation(ParameterEdits& edits, const StationSettings& settings) override;
    bool ReadMyStation(const ParameterEdits& edits, StationSettings& settings) override;
};

}  // namespace kestrix
