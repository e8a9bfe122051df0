#pragma once

#include <string>

#include "trainer/drill_session.h"

namespace kestrix {

// The digits as they are played with the cut-number mode of the setup: 0 "Off" as they are,
// 1 "On" with every 0, 1 and 9 sent as T, A and N, 2 "Random" cut or not as a draw decides
// (uncut 5 times in 11).
std::string CutNumberText(const std::string& digits, int mode, RandomNumber& random);

// "Run Just Numbers": one contest serial number from 000 to 1500 at a time, played cut as the
// setup says; the operator always types the digits.
class NumbersDrillSession final : public DrillSession {
public:
    static constexpr int kLargest = 1500;

    using DrillSession::DrillSession;

protected:
    bool Begin(const SetupValues& setup) override;
    bool Draw(Item& item) override;
    std::string ResultLine(int number, const std::string& entry, bool right,
                           int wpm) const override;

private:
    int cutNumbers_ = 0;
};

}  // namespace kestrix
