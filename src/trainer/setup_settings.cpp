/*
 * Restores and saves the setup values through a settings store by walking one table. Each table
 * entry pairs a setting's stored name with either an integer member of SetupValues and the number
 * of values it may take, or a text member. Restoring falls back to a default-constructed
 * SetupValues for absent keys and clamps each integer into its range, with a debug notice when the
 * value had to move. Saving writes the table in order, and both functions then handle the best
 * scores as "Score 1" onward.
 */
#include "trainer/setup_settings.h"

#include <algorithm>

#include "platform/notices.h"
#include "refdata/text.h"
#include "sim/contest_catalogue.h"

namespace kestrix {

namespace {

// How many values a stored integer may take: a list's length, the three states of a check
// box, the length of the style list (known only at run time).
constexpr int kCheckBox = 3;
// Marks an entry whose count is the visualStyleCount passed to RestoreSetupValues.
constexpr int kStyleList = -1;

// Exactly one of item and text is set, by Item or by Text; values matters only for an integer
// item.
struct SetupEntry {
    const char* name;
    int SetupValues::*item;  // nullptr for a text
    std::string SetupValues::*text;
    int values;
};

constexpr SetupEntry Item(const char* name, int SetupValues::*item, int values) {
    return {name, item, nullptr, values};
}
constexpr SetupEntry Text(const char* name, std::string SetupValues::*text) {
    return {name, nullptr, text, 0};
}

using namespace setup_lists;
using V = SetupValues;

// In the order of writing. The best scores follow, as "Score 1" .. "Score 10".
constexpr SetupEntry kEntries[] = {
    Text("Callsign", &V::Callsign),
    Item("Working Speed", &V::WorkingSpeed, kSpeedCount),
    Item("Pitch", &V::Pitch, kPitchCount),
    Item("Bandwidth", &V::Bandwidth, kBandwidthCount),
    Item("Initial Speed", &V::InitialSpeed, kSpeedCount),
    Item("Max Speed", &V::MaxSpeed, kSpeedSpreadCount),
    Item("Style", &V::Style, kContestCount),
    Item("Visual Style", &V::VisualStyle, kStyleList),
    Item("Contestants", &V::Contestants, kStationCount),
    Item("Effects", &V::Effects, kCheckBox),
    Item("QRM", &V::QRM, kCheckBox),
    Item("Signal Strength", &V::SignalStrength, kCheckBox),
    Item("Rx Noise", &V::RxNoise, kNoiseLevelCount),
    Item("SO2R Noise", &V::SO2RNoise, kNoiseLevelCount),
    Item("SO2R Enabled", &V::SO2REnabled, kCheckBox),
    Item("SO2R Left Ear", &V::SO2RLeftEar, kCheckBox),
    Item("SO2R Pitch", &V::SO2RPitch, kPitchCount),
    Item("Duration", &V::Duration, kDurationCount),
    Item("Numbers", &V::Numbers, kCutNumberCount),
    Item("DQRM", &V::DQRM, kCheckBox),
    Item("ESM", &V::ESM, kCheckBox),
    Item("ESM Jump", &V::ESMJump, kCheckBox),
    Item("EU Callsigns", &V::EUCallsigns, kCheckBox),
    Text("QRA", &V::QRA),
    Item("League Table", &V::LeagueTable, kCheckBox),
};

// Slot index 0 gives "Score 1", so the stored names count from one.
std::string ScoreName(size_t slotIndex) {
    return Printf("Score %zu", slotIndex + 1);
}

}  // namespace

SetupValues RestoreSetupValues(const SettingsStore& store, int visualStyleCount) {
    const SetupValues defaults;
    SetupValues values;
    for (const SetupEntry& e : kEntries) {
        if (e.text) {
            values.*e.text = store.ReadString(kSetupGroup, e.name, defaults.*e.text);
            continue;
        }
        // The std::max keeps the clamp range valid when a count is zero, for example when there
        // are no visual styles: the range becomes 0..0. As a worked case, a check box stored as 5
        // has a count of 3, so it clamps to 2, and the notice reports both numbers.
        const int count = e.values == kStyleList ? visualStyleCount : e.values;
        const int stored = store.ReadInt(kSetupGroup, e.name, defaults.*e.item);
        const int item = std::clamp(stored, 0, std::max(count - 1, 0));
        if (item != stored) {
            DebugOutput(Printf("Setting \"%s\" = %d is outside its list: %d used", e.name,
                               stored, item));
        }
        values.*e.item = item;
    }
    // The best scores are read without clamping, one per slot of BestScores.
    for (size_t i = 0; i < values.BestScores.size(); ++i)
        values.BestScores[i] = store.ReadInt(kSetupGroup, ScoreName(i), defaults.BestScores[i]);
    return values;
}

// Writes the values as they stand, without clamping, in table order and then the best scores.
void SaveSetupValues(const SetupValues& values, SettingsStore& store) {
    for (const SetupEntry& e : kEntries) {
        if (e.text)
            store.Write(kSetupGroup, e.name, values.*e.text);
        else
            store.WriteInt(kSetupGroup, e.name, values.*e.item);
    }
    for (size_t i = 0; i < values.BestScores.size(); ++i)
        store.WriteInt(kSetupGroup, ScoreName(i), values.BestScores[i]);
}

}  // namespace kestrix
