#include "render/contest_run_mode.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "audio/morse_table.h"
#include "sim/contest_catalogue.h"
#include "support/built_data.h"
#include "support/morse_decoder.h"
#include "support/temp_folder.h"

namespace kestrix {
namespace {

struct Rendered {
    std::string printed;
    std::vector<int16_t> audio;
};

Rendered Render(const RenderOptions& options) {
    VirtualRenderDriver driver;
    driver.Virtual().SetCapture(true);
    std::string error;
    std::FILE* out = std::tmpfile();
    EXPECT_TRUE(RenderContestRun(options, driver, &error, out)) << error;
    Rendered r;
    r.printed = testing::ReadAndClose(out);
    r.audio = driver.Virtual().Captured();
    return r;
}

// A one-minute WPX run: printed log and score line, the same twice for one seed, and the
// operator's CQ decodes from what it sounds like.
TEST(ContestRunMode, PrintsTheLogAndTheScoreAndRepeatsForTheSameSeed) {
    KESTRIX_SKIP_WITHOUT_BUILT_DATA();
    RenderOptions options;
    options.mode = RenderOptions::Mode::ContestRun;
    options.contestRow = CatalogueRowOfClass(kClassWPX);
    options.minutes = 1;
    options.accuracy = 90;
    options.seed = 3;
    options.dataFolder = KESTRIX_DATA_DIR;
    const Rendered first = Render(options);
    EXPECT_NE(first.printed.find("  1\t12:00\t"), std::string::npos) << first.printed;
    EXPECT_NE(first.printed.find(", Score: "), std::string::npos) << first.printed;
    const Rendered again = Render(options);
    EXPECT_EQ(again.printed, first.printed);
    EXPECT_TRUE(again.audio == first.audio);

    // The operator's CQ goes out while the stations are silent, above the receiver noise
    // and below the stations that answer it.
    testing::DecodeOptions d;
    d.unitFrames = UnitFrames(24);
    d.threshold = 1200;
    const size_t opening = std::min(first.audio.size(), size_t{2} * 12 * kSampleRate);
    const std::string heard = testing::DecodeMorse(
        {first.audio.begin(), first.audio.begin() + static_cast<ptrdiff_t>(opening)}, d);
    EXPECT_NE(heard.find("CQ TEST DQ9XJW"), std::string::npos) << heard;
}

TEST(ContestRunMode, AFolderWithoutDataIsRefused) {
    RenderOptions options;
    options.mode = RenderOptions::Mode::ContestRun;
    options.dataFolder = ::testing::TempDir();
    VirtualRenderDriver driver;
    std::string error;
    EXPECT_FALSE(RenderContestRun(options, driver, &error));
    EXPECT_NE(error.find("Test.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace kestrix
