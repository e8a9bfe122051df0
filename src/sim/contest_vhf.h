#pragma once

#include "sim/trainer_contest.h"

namespace kestrix {

// EU VHF Field Day: report, serial number and QRA locator. The station's locator (kept in
// `Location`) is made from its entity's position in the country file; `ReportText` is the
// report of the station drawn last.
class TTrainerVHFContest : public TTrainerContest {
public:
    TTrainerVHFContest();
    explicit TTrainerVHFContest(const RunParameters& parameters);

    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    // The contest has no second radio; the runner's own values are checked like a caller's.
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
    void FilterExchangeKey(char& key) const override;
    void LoadMyStation(StationSettings& settings, SettingsStore* store) override;
    void ShowMyStation(ParameterEdits& edits, const StationSettings& settings) override;
    bool ReadMyStation(const ParameterEdits& edits, StationSettings& settings) override;

    int SentSerial = 1;    // the drawn station's serial number, 1 to 1001
    int SentReport = 599;  // the drawn station's report

private:
    // The locator of the callsign's entity, moved up to two degrees south and west; the
    // locator keeps its value when the country file does not know the callsign.
    void LocatorOf(const std::string& callsign, std::string& locator);
    int CheckQso(const EntryFields& entry, const std::string& call, int report,
                 const std::string& serial, const std::string& locator, std::string& logLine);
};

}  // namespace kestrix
