/*
 * Declares the WPX contest class on the trainer contest base with kClassWPX, overriding the
 * station draw, the exchange text and both log checks.
 */
#pragma once

#include "sim/trainer_contest.h"

namespace kestrix {

// WPX: the serial number.
class TTrainerWPXContest : public TTrainerContest {
public:
    TTrainerWPXContest() : TTrainerContest(kClassWPX) {}
    explicit TTrainerWPXContest(const RunParameters& parameters)
        : TTrainerContest(kClassWPX, parameters) {}

    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
};

}  // namespace kestrix
