/*
 * Checks how setup values are restored from and saved to a settings store. Missing keys give the
 * defaults, stored numbers are clamped into their ranges, and unreadable text falls back to the
 * default. Saving writes each value once in a fixed order, and restoring that output gives back
 * the same values. RecordingStore forwards to a MemorySettingsStore, so the save test can compare
 * the sequence of writes while reads still see what was written.
 */
#include "trainer/setup_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/notices.h"

namespace kestrix {
namespace {

// Remembers the order of writes, which a map-backed store loses.
class RecordingStore final : public SettingsStore {
public:
    std::optional<std::string> Read(const std::string& group,
                                    const std::string& key) const override {
        return memory.Read(group, key);
    }
    void Write(const std::string& group, const std::string& key,
               const std::string& value) override {
        // Logs "group/key=value" before forwarding, so the expected list below can check both the
        // order and that no key is written twice.
        writes.push_back(group + "/" + key + "=" + value);
        memory.Write(group, key, value);
    }
    std::vector<std::string> writes;
    MemorySettingsStore memory;
};

// The number of visual styles passed to RestoreSetupValues; it is the upper bound, so a stored
// "12" for Visual Style clamps to kStyles - 1 = 8.
constexpr int kStyles = 9;

TEST(SetupSettings, EmptyStoreGivesEveryDefault) {
    const MemorySettingsStore empty;
    const SetupValues values = RestoreSetupValues(empty, kStyles);
    // The whole struct must equal a default-constructed one; the lines after it pin the concrete
    // defaults, including the results of the derived getters.
    EXPECT_EQ(values, SetupValues{});
    EXPECT_EQ(values.Callsign, "DQ9XJW");
    EXPECT_EQ(values.QRA, "JN49JJ");
    EXPECT_EQ(values.PitchHz(), 650);
    EXPECT_EQ(values.Stations(), 5);
    EXPECT_EQ(values.InitialWpm(), 24);
    EXPECT_EQ(values.WorkingWpm(), 24);
    EXPECT_EQ(values.BandwidthHz(), 250);
    EXPECT_EQ(values.DurationMinutes(), 5);
    EXPECT_EQ(values.VisualStyle, 4);
}

TEST(SetupSettings, StoredValuesAreClampedIntoTheirListsAndBadTextGivesTheDefault) {
    struct Case {
        const char* name;
        const char* stored;
        // A pointer to member selects which int field of the restored values each case checks, so
        // one loop covers every key.
        int SetupValues::*field;
        int expected;
    };
    // Out-of-range numbers clamp to the nearest end (Pitch "99" gives 19, "-3" gives 0). Text that
    // is not a number ("abc", "", "true") gives that field's default.
    const Case cases[] = {
        {"Pitch", "11", &SetupValues::Pitch, 11},
        {"Pitch", "99", &SetupValues::Pitch, 19},
        {"Pitch", "-3", &SetupValues::Pitch, 0},
        {"Style", "10", &SetupValues::Style, 9},
        {"Style", "abc", &SetupValues::Style, 0},
        {"Visual Style", "12", &SetupValues::VisualStyle, kStyles - 1},
        {"Duration", "30", &SetupValues::Duration, 29},
        {"Numbers", "2", &SetupValues::Numbers, 2},
        {"Effects", "2", &SetupValues::Effects, 2},  // greyed
        {"Effects", "7", &SetupValues::Effects, 2},
        {"SO2R Enabled", "true", &SetupValues::SO2REnabled, 0},
        {"Rx Noise", "", &SetupValues::RxNoise, 4},
        {"Contestants", "8", &SetupValues::Contestants, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " = " << c.stored);
        // Each case gets a fresh capture and a fresh store, so no stored value or notice carries
        // into the next case.
        ScopedNoticeCapture notices;
        MemorySettingsStore store;
        store.Write(kSetupGroup, c.name, c.stored);
        EXPECT_EQ(RestoreSetupValues(store, kStyles).*c.field, c.expected);
    }
}

TEST(SetupSettings, SaveWritesEveryValueOnceInTheCloseOrderAndRestoresUnchanged) {
    SetupValues values;
    values.Callsign = "K1ABC";
    values.Pitch = 11;
    values.SO2REnabled = 1;
    values.ESMJump = 1;
    values.VisualStyle = 2;
    values.QRA = "FN42AA";
    values.BestScores[2] = 215;
    // Index 2 is saved as "Score 3" and index 9 as "Score 10", so key names are one-based; the
    // negative score is written as it stands.
    values.BestScores[9] = -5;

    RecordingStore store;
    SaveSetupValues(values, store);
    const std::vector<std::string> expected = {
        "Setup/Callsign=K1ABC",  "Setup/Working Speed=6", "Setup/Pitch=11",
        "Setup/Bandwidth=3",     "Setup/Initial Speed=6", "Setup/Max Speed=8",
        "Setup/Style=0",         "Setup/Visual Style=2",  "Setup/Contestants=4",
        "Setup/Effects=0",       "Setup/QRM=0",           "Setup/Signal Strength=0",
        "Setup/Rx Noise=4",      "Setup/SO2R Noise=4",    "Setup/SO2R Enabled=1",
        "Setup/SO2R Left Ear=0", "Setup/SO2R Pitch=6",    "Setup/Duration=4",
        "Setup/Numbers=0",       "Setup/DQRM=0",          "Setup/ESM=0",
        "Setup/ESM Jump=1",      "Setup/EU Callsigns=0",  "Setup/QRA=FN42AA",
        "Setup/League Table=0",  "Setup/Score 1=0",       "Setup/Score 2=0",
        "Setup/Score 3=215",     "Setup/Score 4=0",       "Setup/Score 5=0",
        "Setup/Score 6=0",       "Setup/Score 7=0",       "Setup/Score 8=0",
        "Setup/Score 9=0",       "Setup/Score 10=-5",
    };
    EXPECT_EQ(store.writes, expected);
    // Round trip: reading back exactly what was saved must reproduce every field.
    EXPECT_EQ(RestoreSetupValues(store, kStyles), values);
}

}  // namespace
}  // namespace kestrix
