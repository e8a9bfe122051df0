/*
 * Writes a ReplayRecord to a temporary file, plays it with RenderReplay and checks its status,
 * printed log and report. A record that matches its own run gives 0. A stored score line, late
 * frames or underflows that differ give kReplayDiffers, with each difference named. A callsign
 * pool that does not fit gives 1 and an error.
 */
#include "render/replay_mode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "sim/contest_catalogue.h"
#include "support/built_data.h"
#include "support/temp_folder.h"
#include "trainer/operator_keys.h"
#include "trainer/replay_record.h"

namespace kestrix {
namespace {

namespace fs = std::filesystem;

struct Replayed {
    int status = 0;
    std::string error, printed, report;
};

// The temporary folder and its file are removed when this returns, and both outputs are read back
// from temporary files.
Replayed Replay(const ReplayRecord& record) {
    const testing::TempFolder folder("kestrix-replay-mode-");
    RenderOptions options;
    options.mode = RenderOptions::Mode::Replay;
    options.replayPath = folder.Write("run.replay", WriteReplay(record));
    VirtualRenderDriver driver;
    std::FILE* out = std::tmpfile();
    std::FILE* report = std::tmpfile();
    Replayed r;
    r.status = RenderReplay(options, driver, &r.error, out, report);
    r.printed = testing::ReadAndClose(out);
    r.report = testing::ReadAndClose(report);
    return r;
}

// A run in which the operator called CQ once and logged nothing: the replay prints its (empty)
// log and score line, says whether they are the window's, and what the live sound did.
TEST(ReplayMode, PlaysARecordAgainAndSaysWhetherItIsTheWindowsRun) {
    KESTRIX_SKIP_WITHOUT_BUILT_DATA();
    ReplayRecord r;
    r.dataFolder = KESTRIX_DATA_DIR;
    r.setup.Style = CatalogueRowOfClass(kClassWPX);
    r.setup.Duration = 0;
    r.keys = *BuiltInKeyTable(kClassWPX);
    const CallsignPool pool = LoadCallsignPool(fs::path(KESTRIX_DATA_DIR) / "Test.txt");
    r.pool = PoolSelection::Of(pool, pool);
    r.data = StampDataFolder(KESTRIX_DATA_DIR);
    ReplayInput f1;
    f1.kind = ReplayInput::Kind::KeyDown;
    // 4410 frames is 0.1 s at 44100 frames per second, and the stop at 5 * 44100 ends the run
    // after five seconds.
    f1.frame = 4410;
    f1.key = KeyCode::F1;
    f1.focus = kCallsignEdit;
    r.inputs = {f1};
    r.stopFrame = 5 * 44100;

    Replayed same = Replay(r);
    EXPECT_EQ(same.status, 0) << same.error << same.report;
    EXPECT_EQ(same.printed, "\n");
    EXPECT_NE(same.report.find("the replay matches the live run: 0 log lines"), std::string::npos)
        << same.report;

    // Nothing is logged, so the replay prints an empty score line and this stored one cannot
    // match.
    r.scoreLine = "1/1 (100%), Score: 5, 60/Hr";
    // 4410 late frames at 44100 per second are reported as 100 ms.
    r.lateFrames = 4410;
    r.deviceUnderflows = 2;
    Replayed other = Replay(r);
    EXPECT_EQ(other.status, kReplayDiffers);
    EXPECT_NE(other.report.find("dropped out for 100 ms"), std::string::npos) << other.report;
    EXPECT_NE(other.report.find("sound output ran dry 2 times"), std::string::npos) << other.report;
    EXPECT_NE(other.report.find("the replay differs from the live run: the score line is \"\""),
              std::string::npos)
        << other.report;

    // A pool of callsigns that is not the data folder's Test.txt is refused before playing.
    r.pool = PoolSelection::Of({"K1ABC"}, {"K1ABC", "K2ABC"});
    Replayed foreign = Replay(r);
    EXPECT_EQ(foreign.status, 1);
    EXPECT_NE(foreign.error.find("callsign pool"), std::string::npos) << foreign.error;
}

}  // namespace
}  // namespace kestrix
