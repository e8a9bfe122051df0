#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// What the setup pages hold, as they are stored: list items and check-box states
// (0 unchecked, 1 checked, 2 greyed), not the values shown. The window fills its controls from
// this record and reads them back into it; a contest run and the drills read it.
struct SetupValues {
    std::string Callsign = "DQ9XJW";
    int Pitch = 6;         // PitchComboBox: 350 + 50 * item Hz
    int Contestants = 4;   // StationsComboBox: item + 1 calling stations at most
    int MaxSpeed = 8;      // MaxSpeedComboBox: spread of item WPM
    int InitialSpeed = 6;  // InitialSpeedComboBox: 12 + 2 * item WPM
    int WorkingSpeed = 6;  // WorkingSpeedComboBox: 12 + 2 * item WPM
    int Bandwidth = 3;     // BandwidthComboBox: see BandwidthHz
    int Style = 0;         // ContestTypeComboBox: the contest catalogue's row
    int VisualStyle = 4;   // StyleComboBox
    int Effects = 0;
    int QRM = 0;
    int SignalStrength = 0;
    int RxNoise = 4;       // RxNoiseLevelComboBox: noise level 0 ("Off") to 9
    int SO2RNoise = 4;
    int SO2REnabled = 0;
    int SO2RLeftEar = 0;
    int SO2RPitch = 6;     // same list as Pitch
    int Duration = 4;      // DurationComboBox: item + 1 minutes
    int Numbers = 0;       // CutNumbersRadioGroup: 0 "Off", 1 "On", 2 "Random"
    int DQRM = 0;
    int ESM = 0;
    int ESMJump = 0;
    int EUCallsigns = 0;
    int LeagueTable = 0;
    std::string QRA = "JN49JJ";
    std::array<int, 10> BestScores{};  // slot n (1..10) at index n - 1

    bool operator==(const SetupValues&) const = default;

    static bool Checked(int state) { return state == 1; }
    int PitchHz() const { return PitchOfItem(Pitch); }
    int SO2RPitchHz() const { return PitchOfItem(SO2RPitch); }
    int BandwidthHz() const;
    int WorkingWpm() const { return SpeedOfItem(WorkingSpeed); }
    int InitialWpm() const { return SpeedOfItem(InitialSpeed); }
    int Stations() const { return Contestants + 1; }
    int DurationMinutes() const { return Duration + 1; }
    // The league-table option is offered for runs of five minutes or more.
    static constexpr bool OffersLeagueTable(int durationItem) { return durationItem + 1 >= 5; }

    static int PitchOfItem(int item) { return 350 + 50 * item; }
    static int SpeedOfItem(int item) { return 12 + 2 * item; }
};

// The texts of the setup lists, item by item, as the window shows them, and their lengths.
namespace setup_lists {
inline constexpr int kSpeedCount = 25;
inline constexpr int kSpeedSpreadCount = 11;
inline constexpr int kStationCount = 8;
inline constexpr int kPitchCount = 20;
inline constexpr int kBandwidthCount = 8;
inline constexpr int kNoiseLevelCount = 10;
inline constexpr int kDurationCount = 30;
inline constexpr int kCutNumberCount = 3;

std::vector<std::string> Speeds();          // "12 WPM" .. "60 WPM", 25 items
std::vector<std::string> SpeedSpreads();    // "0 WPM", "+/- 1 WPM" .. "+/- 10 WPM"
std::vector<std::string> Stations();        // "1" .. "8"
std::vector<std::string> Pitches();         // "350" .. "1300", 20 items
std::vector<std::string> Bandwidths();      // "100" .. "500", 8 items
std::vector<std::string> NoiseLevels();     // "Off", "1" .. "9"
std::vector<std::string> Durations();       // " 1 Minutes" .. "30 Minutes"
std::vector<std::string> CutNumbers();      // "Off", "On", "Random"
}  // namespace setup_lists

}  // namespace kestrix
