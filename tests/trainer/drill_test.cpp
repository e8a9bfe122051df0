/*
 * Drives the numbers and callsign drill sessions on the virtual sound device and checks what the
 * operator hears and what the view shows. The DrillTest fixture wires one sender and DrillVoice to
 * a FakeDrillView. It records the capture offset when the sender starts each item, and HearItem
 * runs the device until the voice reports the end, keeping the text and its audio. Decoding that
 * audio and measuring the length of its keying give the speed actually played, which is compared
 * with the result lines. Sessions share the fixture's attempt counter, random source and view, so
 * a test can stop one session and start another on the same sender.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "audio/morse_table.h"
#include "audio/virtual_sound_device.h"
#include "platform/notices.h"
#include "support/morse_decoder.h"
#include "support/temp_folder.h"
#include "trainer/callsign_drill.h"
#include "trainer/numbers_drill.h"

namespace kestrix {
namespace {

namespace fs = std::filesystem;

// Records what the sessions do to the page; each field starts non-empty so the tests can tell that
// Start clears the entry, the results and the score.
class FakeDrillView final : public DrillView {
public:
    void ClearEntry() override { entry.clear(); }
    void FocusEntry() override { focused = true; }
    void ClearResults() override { results.clear(); }
    void AddResult(const std::string& line) override { results.push_back(line); }
    void ShowScore(const std::string& line) override { score = line; }

    std::string entry = "typed before";
    bool focused = false;
    std::vector<std::string> results{"old line"};
    std::string score = "old score";
};

// From the first mark's start to the last mark's end of a played text, in units.
int SpanUnits(const std::string& text) {
    // first stays -1 until a mark is seen, so leading word spaces only move position on; with a
    // unit length of 1 the layout frames are units, and any trailing gap after the last mark is
    // left out.
    int position = 0, first = -1, last = 0;
    for (char c : text) {
        const MorseLayout layout = PieceLayout(FindMorseEntry(c).Pattern, 1);
        for (const MorseMark& mark : layout.marks) {
            if (first < 0) first = position + mark.start;
            last = position + mark.start + mark.length;
        }
        position += layout.frames;
    }
    return last - first;
}

// A drill on the virtual sound device with its voice on both ears; every item played is
// kept, with the audio heard of it.
class DrillTest : public ::testing::Test {
protected:
    struct Played {
        std::string text;  // as sent, a leading word space included
        std::vector<int16_t> audio;
    };

    // Capture is on from construction so every item's audio is kept, and OnStart stores where in
    // the capture the next item begins.
    DrillTest() {
        device_.SetCapture(true);
        sender_.EnableLeft = sender_.EnableRight = true;
        sender_.OnStart = [this](TCWSender& s) { StartItem(s.TextToSend()); };
    }
    // OnStart is cleared before Close because the handler reaches into this fixture.
    ~DrillTest() override {
        sender_.OnStart = nullptr;
        sender_.Close();
    }

    // OnStart comes before the sender takes the text; the text is read once it has.
    void StartItem(const std::string&) { itemStart_ = device_.Captured().size(); }

    // Runs the device until the item has been heard to its end; keeps what was heard.
    void HearItem() {
        const std::string text = sender_.TextToSend();  // the sender lets go of it at the end
        // Sixty seconds of samples bound the wait, so a voice that never reports its end fails the
        // test instead of hanging it.
        ASSERT_TRUE(device_.RunUntil([this] { return voice_.Finished(); }, 60 * kSampleRate));
        const auto& captured = device_.Captured();
        // The audio kept runs from the offset StartItem stored to the end of the capture.
        played_.push_back(
            {text, {captured.begin() + static_cast<long>(itemStart_), captured.end()}});
    }

    // The speed at which a text was heard, from the length of its keying.
    static double HeardWpm(const std::string& text, const std::vector<int16_t>& audio) {
        // The span is taken from the first mark's start to the last mark's end, as SpanUnits
        // counts the text, so span over units is frames per unit and the constant turns that into
        // words per minute; no marks at all gives 0.
        const auto marks = testing::FindMarks(audio, {});
        if (marks.empty()) return 0;
        const double span =
            static_cast<double>(marks.back().first + marks.back().second - marks.front().first);
        return 52920.0 / (span / SpanUnits(text));
    }

    fs::path WritePool(const std::string& text) const {
        // Every pool goes to the same Test.txt in the temp folder, written in binary so CRLF
        // endings reach the reader as given.
        std::ofstream(folder_ / "Test.txt", std::ios::binary) << text;
        return folder_ / "Test.txt";
    }

    static SetupValues Setup(int startWpm, int cutNumbers = 0) {
        SetupValues setup;
        // InitialSpeed is an index in steps of 2 WPM from 12: 24 WPM gives 6, 14 gives 1, 12 gives
        // 0, 30 gives 9.
        setup.InitialSpeed = (startWpm - 12) / 2;
        setup.Numbers = cutNumbers;
        return setup;
    }

    testing::TempFolder temp_{"kestrix-drill-"};
    // folder_ refers to the path owned by temp_, which is declared first and so is built first.
    const fs::path& folder_ = temp_.Path();
    ScopedNoticeCapture notices_;
    VirtualSoundDevice device_;
    TCWSender sender_{device_};
    DrillVoice voice_{sender_};
    FakeDrillView view_;
    RandomNumber random_;
    // 42 stands for a count left over from before, so the tests can see Start reset it to 1.
    int attempts_ = 42;
    size_t itemStart_ = 0;
    std::vector<Played> played_;
};

// Each wrong answer takes one WPM off, down to the floor max(start - 5, 12), and each right one
// adds one back, up to the start. For 24 and WWWRRRR: 24, then 23, 22, 21, then 22, 23, 24 and 24
// again at the cap; the eighth speed is the item heard after the last answer.
TEST_F(DrillTest, MistakesSlowTheItemsDownToTheFloorAndRightCopiesBringThemBackToTheStart) {
    const struct {
        int startWpm;
        std::string answers;  // R right, W wrong
        std::vector<int> heardWpm;
    } cases[] = {
        {24, "WWWRRRR", {24, 23, 22, 21, 22, 23, 24, 24}},
        {24, "WWWWWWR", {24, 23, 22, 21, 20, 19, 19, 20}},
        {14, "WWWR", {14, 13, 12, 12, 13}},
        {12, "WR", {12, 12, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startWpm);
        SCOPED_TRACE(c.answers);
        // Reseeding makes each case draw the same numbers.
        RandomNumber::Seed(7);
        // The fixture and its sender serve every case, so the previous case's items are dropped
        // first.
        played_.clear();
        NumbersDrillSession drill(voice_, view_, random_, attempts_);
        SetupValues setup = Setup(c.startWpm);
        drill.Start(setup);
        // 14 WPM gives a floor of 12 from the lower bound, not 9; 12 WPM gives 12, so the last
        // case can neither slow down nor speed up.
        EXPECT_EQ(drill.Speed().Floor(), std::max(c.startWpm - 5, 12));
        std::vector<int> lineWpm;
        for (char answer : c.answers) {
            HearItem();
            ASSERT_TRUE(drill.Enter(answer == 'R' ? drill.Expected() : "X"));
            const std::string& line = view_.results.back();
            // The speed is the number after the last tab; stoi stops at the space before WPM.
            lineWpm.push_back(std::stoi(line.substr(line.rfind('\t') + 1)));
            EXPECT_EQ(line.substr(line.size() - 4), " WPM");
        }
        HearItem();

        std::vector<int> heard, pitches;
        for (const Played& item : played_) {
            // The measured speed is rounded; decoding at that speed's unit length must give the
            // text without its leading word space.
            heard.push_back(static_cast<int>(std::lround(HeardWpm(item.text, item.audio))));
            EXPECT_EQ(testing::DecodeMorse(item.audio, {UnitFrames(heard.back())}),
                      item.text.substr(item.text.find_first_not_of(' ')));
        }
        EXPECT_EQ(heard, c.heardWpm);
        // Each result line gives the speed of the item it checked.
        EXPECT_EQ(lineWpm, std::vector<int>(c.heardWpm.begin(), c.heardWpm.end() - 1));
        // The first item at the operator's pitch, the others spread over the bandwidth.
        EXPECT_GE(sender_.Pitch(), setup.PitchHz() - setup.BandwidthHz() / 2);
        EXPECT_LE(sender_.Pitch(), setup.PitchHz() + setup.BandwidthHz() / 2);
    }
}

TEST_F(DrillTest, StartClearsTheCountsAndAnswersAreListedAndScored) {
    // A pool of one callsign makes every draw K1ABC, so the second item is known in advance.
    WritePool("K1ABC\r\n");
    DrillCallsignPool pool(folder_ / "Test.txt");
    CallsignDrillSession drill(pool, voice_, view_, random_, attempts_);
    drill.Start(Setup(24));
    // Start sets the shared counter to 1, the number of the item now being attempted; each counted
    // answer adds one.
    EXPECT_EQ(attempts_, 1);
    EXPECT_TRUE(view_.results.empty());
    EXPECT_EQ(view_.score, "");
    EXPECT_EQ(view_.entry, "");
    EXPECT_TRUE(view_.focused);
    EXPECT_EQ(drill.Expected(), "K1ABC");

    HearItem();
    view_.entry = "W1AW";
    view_.focused = false;
    // Enter returns true for a counted answer, wrong or right, and then clears and refocuses the
    // entry.
    EXPECT_TRUE(drill.Enter("W1AW"));
    EXPECT_EQ(view_.entry, "");
    EXPECT_TRUE(view_.focused);
    EXPECT_EQ(view_.score, "0/1 (0%)");
    // The first item after an answer follows at once; later ones after a word space.
    EXPECT_EQ(sender_.TextToSend(), "K1ABC");
    HearItem();
    // Spaces around the answer do not make it wrong, and the list keeps it as typed; after the one
    // mistake the item was played at 23 WPM.
    EXPECT_TRUE(drill.Enter(" K1ABC "));
    EXPECT_EQ(view_.score, "1/2 (50%)");
    EXPECT_EQ(attempts_, 3);
    // A wrong line carries a star after its number and the expected call in parentheses; a right
    // one leaves that column blank.
    EXPECT_EQ(view_.results,
              (std::vector<std::string>{"  1*\tW1AW             \t(K1ABC)          \t24 WPM",
                                        "  2\t K1ABC           \t                 \t23 WPM"}));
    // The one callsign was copied: the operator is told, and the drill goes on with the file.
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_EQ(notices_.notices[0].text,
              "You have copied every callsign of \"Test.txt\". The drill goes on with all of "
              "them again.");
    EXPECT_EQ(notices_.notices[0].caption, "Run Just Callsigns");
    EXPECT_EQ(sender_.TextToSend(), " K1ABC");

    // Both sessions share attempts_ and the view, so the new Start resets the count and the score
    // left by the callsign drill.
    NumbersDrillSession numbers(voice_, view_, random_, attempts_);
    drill.Stop();
    numbers.Start(Setup(30));
    EXPECT_EQ(attempts_, 1);
    EXPECT_EQ(view_.score, "");
    HearItem();
    const std::string first = numbers.Expected();
    EXPECT_TRUE(numbers.Enter(first));
    HearItem();
    const std::string second = numbers.Expected();
    // A wrong answer to an item played at the start speed: the line still gives 30 WPM, the speed
    // of the item it checked.
    EXPECT_TRUE(numbers.Enter("12"));
    EXPECT_EQ(view_.results, (std::vector<std::string>{"  1\t" + first + " \t \t30 WPM",
                                                       "  2*\t12 \t(" + second + ") \t30 WPM"}));
    EXPECT_EQ(view_.score, "1/2 (50%)");
}

// Enter counts only once the voice has reported the item's end, and only while the session runs.
TEST_F(DrillTest, EnterIsNoAnswerBeforeTheItemHasBeenHeardOrOnceTheDrillHasStopped) {
    NumbersDrillSession numbers(voice_, view_, random_, attempts_);
    EXPECT_FALSE(numbers.Enter("123"));  // not started
    numbers.Start(Setup(24));
    // Half a second in, the item is still playing, so even the right answer is refused and nothing
    // is counted.
    device_.Run(kSampleRate / 2);
    EXPECT_FALSE(numbers.Enter(numbers.Expected()));
    EXPECT_TRUE(view_.results.empty());
    EXPECT_EQ(attempts_, 1);
    EXPECT_EQ(view_.score, "");

    // The page changes after the item's last character, before its end has been reported:
    // that report must not count for the next drill's item.
    ASSERT_TRUE(device_.RunUntil([this] { return sender_.TextToSend().empty(); }, kSampleRate * 9));
    ASSERT_FALSE(voice_.Finished());
    numbers.Stop();
    NumbersDrillSession other(voice_, view_, random_, attempts_);
    other.Start(Setup(24));
    // The old report comes with the completion that takes the new item's second character.
    ASSERT_TRUE(
        device_.RunUntil([this] { return sender_.CharacterIndex() >= 2; }, kSampleRate * 3));
    EXPECT_FALSE(voice_.Finished());
    // The old session's late end report must not count: the new item is still playing.
    EXPECT_FALSE(other.Enter(other.Expected()));
    HearItem();
    EXPECT_TRUE(other.Enter(other.Expected()));

    other.Stop();
    EXPECT_EQ(sender_.TextToSend(), "");  // cut off
    // Nine seconds of running after Stop bring no end report that would reopen answering, and the
    // one result stays.
    device_.Run(kSampleRate * 9);
    EXPECT_FALSE(other.Enter(other.Expected()));
    EXPECT_EQ(view_.results.size(), 1u);
}

TEST_F(DrillTest, CutNumbersNeverHoldZeroOneOrNine) {
    // Mode 0 leaves the digits; mode 1 always cuts, sending 1 as A, 0 as T and 9 as N; 578 has
    // nothing to cut.
    EXPECT_EQ(CutNumberText("1090", 0, random_), "1090");
    EXPECT_EQ(CutNumberText("1090", 1, random_), "ATNT");
    EXPECT_EQ(CutNumberText("1500", 1, random_), "A5TT");
    EXPECT_EQ(CutNumberText("578", 1, random_), "578");
    RandomNumber::Seed(3);
    int cuttable = 0, cut = 0;
    for (int n = 0; n <= 1500; ++n) {
        const std::string digits = std::to_string(n);
        const std::string always = CutNumberText(digits, 1, random_);
        EXPECT_EQ(always.find_first_of("019"), std::string::npos) << always;
        // Mode 2 cuts a whole number or none of it, never only some of its digits.
        const std::string text = CutNumberText(digits, 2, random_);
        EXPECT_TRUE(text == digits || text == always) << text;
        if (always == digits) continue;  // nothing to cut, such as 48
        ++cuttable;
        cut += text == always;
    }
    // "Random" cuts 6 times in 11.
    EXPECT_EQ(cuttable, 1102);
    // Of the 1501 numbers, the 399 made only of the digits 2 to 8 (7 + 49 + 343) cannot be cut,
    // leaving 1102; about 6/11 of those, 601, should come out cut.
    EXPECT_NEAR(cut, cuttable * 6 / 11, 70);
}

TEST_F(DrillTest, FifteenHundredIsDrawnAndPlayedWithFourDigits) {
    // Searches for a seed whose first Random(1500) is 1500 itself, showing that the bound can be
    // drawn; the session started after the same seed draws it too.
    uint32_t seed = 0;
    for (;; ++seed) {
        RandomNumber::Seed(seed);
        if (random_.Random(1500) == 1500) break;
    }
    for (int cut : {0, 1}) {
        SCOPED_TRACE(cut);
        RandomNumber::Seed(seed);
        played_.clear();
        NumbersDrillSession numbers(voice_, view_, random_, attempts_);
        numbers.Start(Setup(24, cut));
        EXPECT_EQ(numbers.Expected(), "1500");
        HearItem();
        // With cutting, the 1 of 1500 becomes A and each 0 becomes T, so four characters are
        // played either way.
        EXPECT_EQ(testing::DecodeMorse(played_[0].audio, {}), cut ? "A5TT" : "1500");
        numbers.Stop();
    }
}

TEST_F(DrillTest, CopiedCallsignsAreNotOfferedAgainUntilEveryOneHasBeen) {
    // Blank lines, CRLF endings and spaces around a call are dropped, leaving three callsigns.
    WritePool("\r\nK1ABC\r\n  DL2XYZ \r\n\r\nJA1AA\r\n");
    DrillCallsignPool pool(folder_ / "Test.txt");
    std::set<std::string> copied;
    for (int round = 0; round < 3; ++round) {
        // A new session each round shares the one pool, so what was copied is remembered across
        // sessions.
        CallsignDrillSession drill(pool, voice_, view_, random_, attempts_);
        drill.Start(Setup(40));
        EXPECT_EQ(copied.count(drill.Expected()), 0u) << drill.Expected();
        copied.insert(drill.Expected());
        HearItem();
        EXPECT_TRUE(drill.Enter(drill.Expected()));
        drill.Stop();
    }
    EXPECT_EQ(copied, (std::set<std::string>{"K1ABC", "DL2XYZ", "JA1AA"}));
    EXPECT_EQ(notices_.notices.size(), 1u);  // the last was copied: told, then all again
    // Starting over keeps all three callsigns in the pool.
    EXPECT_EQ(pool.Size(), 3);
}

TEST_F(DrillTest, NoCallsignsToCopyIsSaidAndNothingPlaysUntilTheFileIsThere) {
    DrillCallsignPool pool(folder_ / "Test.txt");
    CallsignDrillSession drill(pool, voice_, view_, random_, attempts_);
    // A missing file (null here), an empty one and one of blank lines all count as having no
    // callsigns.
    for (const char* content : {static_cast<const char*>(nullptr), "", "\r\n  \r\n"}) {
        if (content) WritePool(content);
        notices_.notices.clear();
        drill.Start(Setup(24));
        EXPECT_FALSE(drill.Running());
        ASSERT_EQ(notices_.notices.size(), 1u);
        EXPECT_EQ(notices_.notices[0].text, "There are no callsigns to copy: \"" +
                                                (folder_ / "Test.txt").string() +
                                                "\" is missing or holds none.");
        EXPECT_EQ(notices_.notices[0].kind, NoticeKind::Warning);
        // No item is handed to the sender, so nothing plays.
        EXPECT_FALSE(sender_.Connected());
        EXPECT_FALSE(drill.Enter(""));
    }
    // The same pool reads the file again on the next Start.
    WritePool("K1ABC\n");
    drill.Start(Setup(24));
    EXPECT_TRUE(drill.Running());
    EXPECT_EQ(sender_.TextToSend(), "K1ABC");
}

TEST_F(DrillTest, EveryCallsignOfALargePoolCanComeUp) {
    std::string lines;
    // C100000 to C139999: the number after the C minus 100000 is the line's position in the pool.
    for (int i = 0; i < 40000; ++i) lines += "C" + std::to_string(100000 + i) + "\n";
    WritePool(lines);
    DrillCallsignPool pool(folder_ / "Test.txt");
    CallsignDrillSession drill(pool, voice_, view_, random_, attempts_);
    RandomNumber::Seed(11);
    int beyond = 0;
    for (int i = 0; i < 100; ++i) {
        drill.Start(Setup(24));
        // Counts draws past position 32767; a draw limited to 32768 positions would never reach
        // them, while an even draw over 40000 expects about 18 in 100, well above the 5 required.
        beyond += std::stoi(drill.Expected().substr(1)) - 100000 > 32767;
    }
    EXPECT_GT(beyond, 5);
}

}  // namespace
}  // namespace kestrix
