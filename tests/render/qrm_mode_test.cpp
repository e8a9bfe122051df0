/*
 * Renders 20 seconds of CQ WW QRM through a capturing virtual driver. A Morse decoder must hear
 * the running station's words in it. One seed must repeat the audio exactly and another seed must
 * change it. A data folder without data must be refused before any frame is run.
 */
#include "render/qrm_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "audio/morse_table.h"
#include "platform/notices.h"
#include "sim/contest_catalogue.h"
#include "support/morse_decoder.h"

namespace kestrix {
namespace {

// Below the weakest caller's marks (S4), above silence.
constexpr int kThreshold = 250;

// Decodes word by word, each word with the unit of its own shortest mark or gap: the
// running station and its callers key at different speeds (25 to 35 WPM).
std::string DecodeWordByWord(const std::vector<int16_t>& stereo) {
    testing::DecodeOptions o;
    o.unitFrames = UnitFrames(35);
    o.threshold = kThreshold;
    // Each mark is a (start frame, length) pair, as the gap arithmetic below reads it.
    const auto marks = testing::FindMarks(stereo, o);
    // Longer than a letter gap at 25 WPM (3 units), shorter than a word gap at 35 WPM (7).
    const size_t wordGap = 4 * static_cast<size_t>(UnitFrames(25));
    std::string heard;
    // Marks join one word while each gap stays within wordGap. The word's unit is its shortest
    // mark or gap, so a 25 WPM word is decoded with its own longer unit.
    for (size_t first = 0; first < marks.size();) {
        size_t last = first;
        size_t unit = marks[first].second;
        while (last + 1 < marks.size()) {
            const size_t gap = marks[last + 1].first - (marks[last].first + marks[last].second);
            if (gap > wordGap) break;
            ++last;
            unit = std::min({unit, gap, marks[last].second});
        }
        // One unit of margin on each side, held at frame 0 and at the frame count, which is half
        // the stereo sample count, gives the decoder silence around the word.
        const size_t from = marks[first].first > unit ? marks[first].first - unit : 0;
        const size_t to =
            std::min(stereo.size() / 2, marks[last].first + marks[last].second + unit);
        // Samples are interleaved stereo, two per frame, so frame indexes are doubled.
        const std::vector<int16_t> word(stereo.begin() + 2 * static_cast<ptrdiff_t>(from),
                                        stereo.begin() + 2 * static_cast<ptrdiff_t>(to));
        o.unitFrames = static_cast<int>(unit);
        heard += testing::DecodeMorse(word, o) + " ";
        first = last + 1;
    }
    return heard;
}

class QRMModeTest : public ::testing::Test {
protected:
    QRMModeTest() {
        options_.mode = RenderOptions::Mode::QRM;
        options_.contestClass = kClassCQWW;
        options_.seconds = 20;
        options_.dataFolder = KESTRIX_DATA_DIR;
    }

    std::vector<int16_t> Render(uint32_t seed) {
        options_.seed = seed;
        VirtualRenderDriver driver;
        driver.Virtual().SetCapture(true);
        std::string error;
        EXPECT_TRUE(RenderQRM(options_, driver, &error)) << error;
        return driver.Virtual().Captured();
    }

    RenderOptions options_;
    ScopedNoticeCapture notices_;  // the data folder's loading lines
};

TEST_F(QRMModeTest, ADecoderHearsTheRunningStationAndTheSameSeedGivesTheSameAudio) {
    if (!std::filesystem::exists(std::filesystem::path(options_.dataFolder) / "cty.dat"))
        GTEST_SKIP() << "the default data folder was not built";
    const std::vector<int16_t> audio = Render(1);
    // 20 seconds times the sample rate times two channels.
    ASSERT_EQ(audio.size(), 20u * kSampleRate * 2);
    const std::string heard = DecodeWordByWord(audio);
    EXPECT_NE(heard.find("QRL?"), std::string::npos) << heard;
    EXPECT_NE(heard.find("CQ TEST"), std::string::npos) << heard;
    EXPECT_NE(heard.find("5NN"), std::string::npos) << heard;

    EXPECT_EQ(Render(1), audio);
    EXPECT_NE(Render(2), audio);
}

TEST_F(QRMModeTest, AFolderWithoutDataIsRefused) {
    options_.dataFolder = ::testing::TempDir();
    VirtualRenderDriver driver;
    std::string error;
    EXPECT_FALSE(RenderQRM(options_, driver, &error));
    EXPECT_NE(error.find("Test.txt"), std::string::npos) << error;
    // No frames run shows the refusal comes before any rendering.
    EXPECT_EQ(driver.Virtual().FramesRun(), 0u);
}

}  // namespace
}  // namespace kestrix
