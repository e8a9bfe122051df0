/*
 * Builds the texts of the setup lists from the same item-to-value rules that SetupValues uses, so
 * item n of a list shows the value that item n stands for when stored. Bandwidth items map to
 * hertz through one table, which serves both BandwidthHz and the bandwidth list.
 */
#include "trainer/setup_values.h"

#include "refdata/text.h"

namespace kestrix {

namespace {
// Bandwidth item n stands for kBandwidths[n]. The steps are 50 Hz apart except the last, which is
// 100 Hz, so the list is a table and not a formula.
constexpr int kBandwidths[] = {100, 150, 200, 250, 300, 350, 400, 500};
}  // namespace

int SetupValues::BandwidthHz() const {
    const int n = static_cast<int>(std::size(kBandwidths));
    // An item outside the table is clamped, not rejected: -1 gives 100 Hz and 9 gives 500 Hz. The
    // default item 3 gives 250 Hz.
    return kBandwidths[Bandwidth < 0 ? 0 : (Bandwidth >= n ? n - 1 : Bandwidth)];
}

namespace setup_lists {

std::vector<std::string> Speeds() {
    std::vector<std::string> items;
    for (int i = 0; i < kSpeedCount; ++i)
        items.push_back(Printf("%d WPM", SetupValues::SpeedOfItem(i)));
    return items;
}

std::vector<std::string> SpeedSpreads() {
    std::vector<std::string> items{"0 WPM"};
    for (int i = 1; i < kSpeedSpreadCount; ++i) items.push_back(Printf("+/- %d WPM", i));
    return items;
}

std::vector<std::string> Stations() {
    std::vector<std::string> items;
    for (int i = 1; i <= kStationCount; ++i) items.push_back(Printf("%d", i));
    return items;
}

std::vector<std::string> Pitches() {
    std::vector<std::string> items;
    for (int i = 0; i < kPitchCount; ++i)
        items.push_back(Printf("%d", SetupValues::PitchOfItem(i)));
    return items;
}

std::vector<std::string> Bandwidths() {
    std::vector<std::string> items;
    for (int hz : kBandwidths) items.push_back(Printf("%d", hz));
    return items;
}

std::vector<std::string> NoiseLevels() {
    std::vector<std::string> items{"Off"};
    for (int i = 1; i < kNoiseLevelCount; ++i) items.push_back(Printf("%d", i));
    return items;
}

std::vector<std::string> Durations() {
    std::vector<std::string> items;
    for (int i = 1; i <= kDurationCount; ++i) items.push_back(Printf("%2d Minutes", i));
    return items;
}

std::vector<std::string> CutNumbers() { return {"Off", "On", "Random"}; }

}  // namespace setup_lists
}  // namespace kestrix
