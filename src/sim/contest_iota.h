#pragma once

#include "sim/trainer_contest.h"

namespace kestrix {

// IOTA: serial number and, for stations on islands, the island reference from the country
// file. `ReportText` holds the station's continent.
class TTrainerIOTAContest : public TTrainerContest {
public:
    TTrainerIOTAContest() : TTrainerContest(kClassIOTA) {}
    explicit TTrainerIOTAContest(const RunParameters& parameters)
        : TTrainerContest(kClassIOTA, parameters) {}

    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
    void FilterExchangeKey(char& key) const override;
    void LoadMyStation(StationSettings& settings, SettingsStore* store) override;
    void ShowMyStation(ParameterEdits& edits, const StationSettings& settings) override;
    bool ReadMyStation(const ParameterEdits& edits, StationSettings& settings) override;
};

}  // namespace kestrix
