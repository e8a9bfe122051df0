#pragma once

#include "sim/trainer_contest.h"

namespace kestrix {

// CQ WW: the CQ zone, which the country file gives with the callsign.
class TTrainerCQWWContest : public TTrainerContest {
public:
    TTrainerCQWWContest() : TTrainerContest(kClassCQWW) {}
    explicit TTrainerCQWWContest(const RunParameters& parameters)
        : TTrainerContest(kClassCQWW, parameters) {}

    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
    void FilterExchangeKey(char& key) const override;
};

}  // namespace kestrix
