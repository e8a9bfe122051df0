#pragma once

#include "sim/trainer_contest.h"

namespace kestrix {

// WPX: the serial number.
class TTrainerWPXContest : public TTrainerContest {
public:
    TTrainerWPXContest();
    explicit TTrainerWPXContest(const RunParameters& parameters);

    int ClassNumber() const override { return kClassWPX; }
    int DrawStation() override;
    void FormatExchange(StationSettings& settings, const std::string& text,
                        std::string& exchange) override;
    int CheckCallerQso(const EntryFields& entry, std::string& logLine) override;
    int CheckRunnerQso(const EntryFields& entry, std::string& logLine) override;
};

}  // namespace kestrix
