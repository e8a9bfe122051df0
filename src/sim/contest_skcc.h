#pragma once

#include "refdata/member_rosters.h"
#include "sim/trainer_contest.h"

namespace kestrix {

// SKCC Sprint: report, QTH, name and member number (which may end in a letter). Stations are
// members of the SKCC roster; `Location` holds the QTH. `ReportText` is the report the
// operator's own station sends.
class TTrainerSKCCContest : public TTrainerContest {
public:
    TTrainerSKCCContest() : TTrainerContest(kClassSKCC) {}
    explicit TTrainerSKCCContest(const RunParameters& parameters)
        : TTrainerContest(kClassSKCC, parameters) {}

    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
    void FilterExchangeKey(char& key) const override;
    void LoadMyStation(StationSettings& settings, SettingsStore* store) override;
    void ShowMyStation(ParameterEdits& edits, const StationSettings& settings) override;
    bool ReadMyStation(const ParameterEdits& edits, StationSettings& settings) override;

    int SentReport = 599;  // the drawn station's report

private:
    // The member number as sent: its digits cut like any number, a letter at its end kept.
    std::string SentNumber();

    const TSKCCMember* member_ = nullptr;  // the drawn station's roster entry
};

}  // namespace kestrix
