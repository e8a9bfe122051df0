/*
 * Checks that a SimulationScope installs its own clock, random state, station pool, contest data
 * folder and shared phases for a run, then puts the earlier ones back when it ends. It also checks
 * that a folder lacking the data files is reported through Ok and Error.
 */
#include "trainer/simulation_scope.h"

#include <gtest/gtest.h>

#include "sim/random_number.h"
#include "sim/trainer_contest.h"
#include "support/built_data.h"

namespace kestrix {
namespace {

// Whatever a simulation changes of what the program shares comes back afterwards, so a run
// neither sees nor leaves traces of another.
TEST(SimulationScope, SetsUpTheSharedStateAndPutsItBack) {
    KESTRIX_SKIP_WITHOUT_BUILT_DATA();
    // Every value set here differs from what the scope installs (tick 5 against 77, qrm 1.5
    // against 0), so the checks can tell the two apart.
    VirtualClock before(5);
    SetDefaultClock(&before);
    RandomNumber::SetState(12345);
    StationData().Pool = std::make_unique<CallsignPool>(CallsignPool{"K1ABC"});
    ContestUtilities().DataFolder = "before";
    SharedPhases().qrm = 1.5;

    std::filesystem::path folder;
    int first = 0;
    // The second pass follows a pass that emptied the pool and consumed draws, so an equal first
    // draw shows the scope resets that state.
    for (int pass = 0; pass < 2; ++pass) {
        SimulationScope scope({KESTRIX_DATA_DIR, 77});
        ASSERT_TRUE(scope.Ok()) << scope.Error();
        folder = scope.WorkingFolder();
        EXPECT_EQ(DefaultClock().TickCount(), 77u);
        EXPECT_EQ(ContestUtilities().DataFolder, folder.string());
        EXPECT_GT(ContestUtilities().SKCCCount(), 0);
        ASSERT_GT(StationData().Pool->size(), 1000u);
        EXPECT_EQ(SharedPhases().qrm, 0.0);
        // The same seed and data give the same draws, whatever ran before.
        const int draw = SimulationRandom().Random(30000);
        if (pass == 0) first = draw;
        EXPECT_EQ(draw, first);
        // Disturbs the shared state inside the scope on purpose, so the checks after the loop
        // prove it is restored.
        StationData().Pool->clear();
        SimulationRandom().Random(10);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(&DefaultClock(), &before);
    EXPECT_EQ(RandomNumber::State(), 12345u);
    EXPECT_EQ(*StationData().Pool, CallsignPool{"K1ABC"});
    EXPECT_EQ(ContestUtilities().DataFolder, "before");
    EXPECT_EQ(SharedPhases().qrm, 1.5);
    // Resets the globals so later tests start from the defaults.
    ResetStationData();
    ContestUtilities() = TContestUtilities{};
    SharedPhases() = {};
    SetDefaultClock(nullptr);
}

TEST(SimulationScope, AFolderWithoutTheDataIsReported) {
    SimulationScope scope({"/nonexistent/kestrix"});
    EXPECT_FALSE(scope.Ok());
    EXPECT_NE(scope.Error().find("no cty.dat and Test.txt"), std::string::npos);
}

}  // namespace
}  // namespace kestrix
