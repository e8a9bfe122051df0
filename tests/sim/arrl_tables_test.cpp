/*
 * Checks the random draws of the ARRL tables (Field Day classes, sections by call area, sections
 * for a callsign, precedences) against a local copy of the generator sequence. For each seed, the
 * copy predicts both the value drawn and the generator state left afterwards. The Field Day tests
 * write the operator's class, section and report to a memory settings store and read them back.
 * They also check that other contests leave that store alone.
 */
#include "sim/arrl_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/settings_store.h"
#include "sim/contest_catalogue.h"
#include "sim/field_day_values.h"

namespace kestrix {

namespace {

// The generator's sequence, kept apart from RandomNumber so the draws can be checked.
struct Lcg {
    // The constructor advances once after taking the seed. The state comparisons below expect
    // RandomNumber::Seed to do the same.
    explicit Lcg(uint32_t seed) : state(seed) { Next(); }
    int Next() {
        // Unsigned arithmetic wraps, so the state stays a 32-bit value modulo 2^32.
        state = state * 22695477u + 1u;
        // Keeps bits 16 to 30 of the state, giving a value from 0 to 32767.
        return static_cast<int>((state >> 16) & 32767u);
    }
    // Returns a value in 0..n inclusive, hence the n + 1. For n == 0 it returns 0 without
    // advancing the state, so such a draw uses up nothing.
    int Random(int n) { return n == 0 ? 0 : Next() % (n + 1); }
    uint32_t state;
};

TEST(ArrlTables, RandomFDClassDrawsCommonNineTimesInTenThenRare) {
    RandomNumber random;
    int rare = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Lcg expected(seed);
        // Mirrors the class draw. A nonzero Random(9) (nine residues out of ten) picks one of the
        // 15 common classes at indexes 0..14. Otherwise a second draw picks one of the 34 rare
        // classes at indexes 15..48.
        size_t index = expected.Random(9) != 0 ? static_cast<size_t>(expected.Random(14))
                                               : 15 + static_cast<size_t>(expected.Random(33));
        rare += index >= 15;
        RandomNumber::Seed(seed);
        EXPECT_EQ(RandomFDClass(random), kFDClasses[index]) << "seed " << seed;
        // A matching state shows that RandomFDClass used the same two draws as the mirror, no more
        // and no fewer.
        EXPECT_EQ(RandomNumber::State(), expected.state) << "seed " << seed;
    }
    EXPECT_GT(rare, 0);
    // The rare branch has about a one-in-ten chance, so 200 seeds give around 20 rare picks, well
    // inside these bounds.
    EXPECT_LT(rare, 60);
    // These three checks pin the table's boundaries to the index arithmetic above: 14 is the last
    // common class, 15 the first rare one and 48 the last.
    EXPECT_EQ(kFDClasses[14], "3F");
    EXPECT_EQ(kFDClasses[15], "7A");
    EXPECT_EQ(kFDClasses[48], "12F");
}

TEST(ArrlTables, EveryFDClassCanComeUp) {
    RandomNumber random;
    RandomNumber::Seed(42);
    std::set<std::string> seen;
    // A rare class comes up with about 1/10 × 1/34, or 1/340, chance per draw, so 20000 draws from
    // the fixed seed reach every class.
    for (int i = 0; i < 20000; ++i) seen.insert(RandomFDClass(random));
    EXPECT_EQ(seen.size(), kFDClasses.size());
}

TEST(ArrlTables, SectionDrawsRepeatUntilAPlaceIsFilled) {
    RandomNumber random;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Lcg expected(seed);
        std::string_view section;
        // An empty entry in row 9 counts as a gap, and the draw repeats until it lands on a filled
        // one. Random(11) means the row is indexed 0..11.
        while (section.empty())
            section = kARRLSections[9][static_cast<size_t>(expected.Random(11))];
        RandomNumber::Seed(seed);
        EXPECT_EQ(RandomCallAreaSection(9, random), section) << "seed " << seed;
        // The state also matches after the repeated draws, so each retry used exactly one draw.
        EXPECT_EQ(RandomNumber::State(), expected.state);
    }
}

TEST(ArrlTables, SectionOfACallsign) {
    RandomNumber random;
    RandomNumber::Seed(7);
    auto in = [](const auto& list, const std::string& s) {
        return !s.empty() && std::find(list.begin(), list.end(), s) != list.end();
    };
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(in(kCanadianSections, RandomSectionForCall("VE3ABC", random)));
        EXPECT_TRUE(in(kARRLSections[1], RandomSectionForCall("K1ABC", random)));
        EXPECT_TRUE(in(kARRLSections[6], RandomSectionForCall("KH6XX", random)));
        // This call holds both 0 and 7, and the expected section comes from area 0, so the first
        // digit decides the area.
        EXPECT_TRUE(in(kARRLSections[0], RandomSectionForCall("W0AA7", random)));
        std::string precedence = RandomPrecedence(random);
        EXPECT_TRUE(in(kPrecedences, precedence)) << precedence;
    }
    // Inputs that have no area must give an empty result without drawing at all, which the
    // unchanged state confirms.
    uint32_t before = RandomNumber::State();
    EXPECT_EQ(RandomSectionForCall("NODIGIT", random), "");
    EXPECT_EQ(RandomSectionForCall("", random), "");
    // Area 10 lies past the last row of kARRLSections.
    EXPECT_EQ(RandomCallAreaSection(10, random), "");
    EXPECT_EQ(RandomNumber::State(), before);
}

TEST(FieldDayValues, StoredOnceEditedAndLoadedBack) {
    MemorySettingsStore store;
    StationSettings settings;
    settings.ContestClass = kClassARRLFD;
    // The false return tells the caller to draw the values itself; the class field stays empty.
    EXPECT_FALSE(LoadFieldDayValues(settings, store));  // nothing stored: the caller draws
    EXPECT_EQ(settings.ExchangeParameters[4], "");

    settings.ExchangeParameters[4] = "2A";
    settings.ExchangeParameters[2] = "EMA";
    settings.ExchangeParameters[1] = "2A EMA";
    SaveFieldDayValues(settings, store);
    // Each value is stored under its own key in the Contests/ARRL_FD section.
    EXPECT_EQ(store.Read("Contests/ARRL_FD", "Class"), "2A");
    EXPECT_EQ(store.Read("Contests/ARRL_FD", "Section"), "EMA");
    EXPECT_EQ(store.Read("Contests/ARRL_FD", "Report"), "2A EMA");

    StationSettings fresh;
    fresh.ContestClass = kClassARRLFD;
    EXPECT_TRUE(LoadFieldDayValues(fresh, store));
    EXPECT_EQ(fresh.ExchangeParameters[4], "2A");
    EXPECT_EQ(fresh.ExchangeParameters[2], "EMA");
    EXPECT_EQ(fresh.ExchangeParameters[1], "2A EMA");
}

TEST(FieldDayValues, OtherContestsNeitherReadNorWrite) {
    MemorySettingsStore store;
    store.Write("Contests/ARRL_FD", "Class", "3A");
    StationSettings settings;
    settings.ContestClass = kClassARRLSS;
    settings.ExchangeParameters[1] = "CT";
    // A contest other than Field Day reports success without reading the stored class into its
    // exchange parameters.
    EXPECT_TRUE(LoadFieldDayValues(settings, store));
    EXPECT_EQ(settings.ExchangeParameters[1], "CT");
    EXPECT_EQ(settings.ExchangeParameters[4], "");
    SaveFieldDayValues(settings, store);
    // Only the entry written by hand remains, so saving for another contest writes nothing.
    EXPECT_EQ(store.Values().size(), 1u);
}

}  // namespace

}  // namespace kestrix
