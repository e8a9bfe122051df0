/*
 * Tests TCWSender, which turns a text into Morse pieces queued on a voice of a sound device. The
 * tests use a ManualSoundDevice whose voice records each buffer written and returns completions
 * only when the test calls PlayOne or Deliver. The fixture sets 15 WPM and logs OnStart, OnStop
 * and MorseSent, so tests can check which events come and in what order. The tests show the sender
 * keeps two pieces queued, renders the next piece as one comes back, and fills with one-unit idle
 * pieces when there is nothing to send. The idle piece after the last character is marked
 * kBufferQueuedEnd, and its return raises MorseSent. Settings changed later are heard only in
 * pieces rendered after the change.
 */
#include "audio/cw_sender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/notices.h"
#include "support/manual_sound_device.h"

namespace kestrix {
namespace {

using testing::ManualSoundDevice;
using testing::ManualWaveOut;

class CWSenderTest : public ::testing::Test {
protected:
    CWSenderTest() {
        sender.Speed = 15;  // unit 3528 frames
        sender.EnableLeft = sender.EnableRight = true;
        // OnStart logs the text the sender holds at that moment, which shows whether the event
        // comes before or after the new text is taken.
        sender.OnStart = [this](TCWSender& s) { log.push_back("start:" + s.TextToSend()); };
        sender.OnStop = [this](TCWSender& s) {
            // OnStop logs whether the sender still reports itself connected while the handler
            // runs.
            log.push_back(std::string("stop:") + (s.Connected() ? "connected" : "not connected"));
        };
        sender.MorseSent = [this](TCWSender&) { log.push_back("sent"); };
    }

    // The voice most recently made by the device, which is the one the sender writes to.
    ManualWaveOut& voice() { return device.Last(); }

    // Lengths in units of the pieces written to a voice, from the `from`th on.
    static std::vector<int> UnitsOf(const ManualWaveOut& v, size_t from = 0) {
        std::vector<int> units;
        for (size_t i = from; i < v.writtenBytes.size(); ++i)
            units.push_back(static_cast<int>(v.writtenBytes[i] / 4 / 3528));
        return units;
    }

    static bool Silent(const WaveHeader& h) {
        // bytesUsed counts bytes, so half of it is the number of int16 samples.
        return std::all_of(h.data, h.data + h.bytesUsed / 2, [](int16_t v) { return v == 0; });
    }

    int BuffersInUse() const {
        int n = 0;
        // Counts the buffers whose user is anything other than kBufferFree.
        for (int i = 0; i < TCWSender::kBufferCount; ++i)
            n += sender.Buffer(i).user != TCWSender::kBufferFree;
        return n;
    }

    ScopedNoticeCapture notices;
    ManualSoundDevice device;
    // Declared after device, so the device is built before the sender and outlives it.
    TCWSender sender{device};
    std::vector<std::string> log;
};

TEST_F(CWSenderTest, TextOnClosedSenderStartsAtOnceAndEndsWithMorseSent) {
    sender.SetCodeString("E");
    ASSERT_EQ(log, std::vector<std::string>{"start:"});  // raised before the text is taken
    EXPECT_TRUE(sender.Connected());
    ASSERT_EQ(voice().written.size(), 2u);
    // 'E' takes 4 units, followed by the one-unit idle piece that carries the end mark.
    EXPECT_EQ(UnitsOf(voice()), (std::vector<int>{4, 1}));
    EXPECT_EQ(voice().written[1]->user, TCWSender::kBufferQueuedEnd);
    EXPECT_EQ(sender.TextToSend(), "");

    // The return of 'E' itself raises nothing; only the marked piece does.
    voice().PlayOne();
    EXPECT_EQ(log.size(), 1u);
    voice().PlayOne();  // the marked idle piece comes back
    EXPECT_EQ(log.back(), "sent");
    for (int i = 0; i < 5; ++i) voice().PlayOne();
    // Later idle pieces are unmarked, so MorseSent is raised just once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "sent"), 1);
    EXPECT_EQ(voice().queued.size(), 2u);  // idle units go on: two in the queue
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(CWSenderTest, EmptyTextOnOpenSenderSendsAWordSpaceThenMorseSent) {
    // Opening through a noise change queues two idle pieces and no text.
    sender.SetNoiseLevel(2);  // opens the sender with idle pieces
    ASSERT_EQ(UnitsOf(voice()), (std::vector<int>{1, 1}));
    sender.SetCodeString("");
    // Empty text on an open sender becomes a single space.
    EXPECT_EQ(sender.TextToSend(), " ");
    voice().PlayOne();
    voice().PlayOne();
    // Skipping the two idle pieces, the space (7 units) was written, then its marked idle piece.
    EXPECT_EQ(UnitsOf(voice(), 2), (std::vector<int>{7, 1}));
    voice().PlayOne();
    // Only one OnStart appears, and it carries an empty text.
    EXPECT_EQ(log, (std::vector<std::string>{"start:"}));
    voice().PlayOne();
    EXPECT_EQ(log.back(), "sent");
}

TEST_F(CWSenderTest, EmptyTextOnClosedSenderOpensWithIdlePiecesOnly) {
    sender.SetCodeString("");
    EXPECT_TRUE(sender.Connected());
    for (int i = 0; i < 6; ++i) voice().PlayOne();
    EXPECT_EQ(log, std::vector<std::string>{"start:"});
    // With empty text on a closed sender, every piece is one-unit idle and no MorseSent comes.
    for (int u : UnitsOf(voice())) EXPECT_EQ(u, 1);
}

TEST_F(CWSenderTest, WithoutMorseSentHandlerTheFinishedTextStaysUntilStop) {
    sender.MorseSent = nullptr;
    sender.SetCodeString("E");
    for (int i = 0; i < 5; ++i) voice().PlayOne();
    // With no MorseSent handler the text is kept, and the index runs past its end.
    EXPECT_EQ(sender.TextToSend(), "E");
    EXPECT_GT(sender.CharacterIndex(), 1);
    // No buffer is marked kBufferQueuedEnd.
    for (int i = 0; i < 4; ++i) EXPECT_NE(sender.Buffer(i).user, TCWSender::kBufferQueuedEnd);

    sender.Stop();
    EXPECT_EQ(voice().resets, 1);
    EXPECT_EQ(log.back(), "stop:not connected");
    // OnStop saw the sender as not connected, yet after Stop it reports connected again with its
    // text cleared.
    EXPECT_TRUE(sender.Connected());
    EXPECT_EQ(sender.TextToSend(), "");
}

TEST_F(CWSenderTest, MarkedPieceRaisesMorseSentWhileTheNextTextIsSent) {
    sender.SetCodeString("E");  // queued: E, marked idle
    // The second call raises OnStart again before taking the text, then only replaces it; nothing
    // is written until a piece comes back.
    sender.SetCodeString("T");  // open: replaces the text, nothing else now
    EXPECT_EQ(voice().written.size(), 2u);
    voice().PlayOne();  // E played: T is rendered next
    EXPECT_EQ(UnitsOf(voice()).back(), 6);
    voice().PlayOne();  // the marked piece of E
    // The marked piece of 'E' still raises MorseSent even though 'T' has replaced the text.
    EXPECT_EQ(log, (std::vector<std::string>{"start:", "start:", "sent"}));
    voice().PlayOne();
    voice().PlayOne();
    EXPECT_EQ(std::count(log.begin(), log.end(), "sent"), 2);
}

TEST_F(CWSenderTest, ReplacedMessageRaisesNoEventButTheNewStart) {
    sender.SetCodeString("PARIS");
    voice().PlayOne();
    sender.SetCodeString("K");
    for (int i = 0; i < 6; ++i) voice().PlayOne();
    // OnStart for 'K' sees the old text PARIS, and only K's end raises MorseSent.
    EXPECT_EQ(log, (std::vector<std::string>{"start:", "start:PARIS", "sent"}));
    // P, A, then R (already queued), then K and its marked idle piece
    EXPECT_EQ(UnitsOf(voice()), (std::vector<int>{14, 8, 10, 12, 1, 1, 1, 1, 1}));
}

TEST_F(CWSenderTest, StopResetsRaisesOnStopAndRefillsWithIdlePieces) {
    sender.SetCodeString("PARIS");
    voice().PlayOne();
    sender.Stop();
    EXPECT_EQ(log.back(), "stop:not connected");
    EXPECT_EQ(voice().resets, 1);
    EXPECT_EQ(sender.TextToSend(), "");
    // Two buffers are back from the reset but their completions are not yet delivered; two hold
    // new idle pieces.
    EXPECT_EQ(BuffersInUse(), 4);  // two returned by the reset, not yet reported; two idle
    // Skips P, A and R, written before the Stop.
    EXPECT_EQ(UnitsOf(voice(), 3), (std::vector<int>{1, 1}));
    voice().Deliver();
    EXPECT_EQ(voice().queued.size(), 4u);
    for (int i = 0; i < 6; ++i) voice().PlayOne();
    // The text was dropped, so no MorseSent follows.
    EXPECT_EQ(std::count(log.begin(), log.end(), "sent"), 0);

    sender.Stop();  // no text: nothing happens
    EXPECT_EQ(voice().resets, 1);
}

TEST_F(CWSenderTest, OnStopHandlerMayStartTheNextMessage) {
    sender.SetCodeString("PARIS");
    sender.OnStop = [this](TCWSender& s) { s.SetCodeString("K"); };
    sender.Stop();
    // SetCodeString from inside OnStop reuses the voice that is already open.
    EXPECT_EQ(device.voices.size(), 1u);  // the device is not opened a second time
    EXPECT_TRUE(sender.Connected());
    voice().Deliver();
    for (int i = 0; i < 6; ++i) voice().PlayOne();
    EXPECT_EQ(std::count(log.begin(), log.end(), "sent"), 1);
    // K is written third, right after P and A.
    EXPECT_EQ(UnitsOf(voice())[2], 12);  // K right after the reset
}

TEST_F(CWSenderTest, ResetCodeStringGoesOnFromTheSamePosition) {
    sender.SetCodeString("ABCDE");
    voice().PlayOne();  // A, B queued; C taken now
    // A and B are queued and C has been taken, so the index is 3.
    ASSERT_EQ(sender.CharacterIndex(), 3);
    sender.ResetCodeString("VWXYZ");
    voice().PlayOne();
    voice().PlayOne();
    // The new text is read from the same index, so Y and Z follow C; the log shows no new OnStart.
    EXPECT_EQ(UnitsOf(voice()), (std::vector<int>{8, 12, 14, 16, 14}));  // A B C Y Z
    EXPECT_EQ(log.size(), 1u);

    // A second sender on the same device, holding no text.
    TCWSender idle(device);  // with no text it acts as SetCodeString
    idle.ResetCodeString("E");
    EXPECT_TRUE(idle.Connected());
    EXPECT_EQ(UnitsOf(device.Last()), (std::vector<int>{4, 1}));
    idle.Close();
}

TEST_F(CWSenderTest, S0MutesQueuedAudioAndKeepsNoiseAwayUntilAStrengthReturns) {
    sender.SetSigStrength(S9);
    sender.SetNoiseLevel(5);
    sender.SetCodeString("TTT");
    ASSERT_FALSE(Silent(*voice().queued[0]));
    sender.SetSigStrength(S0);
    // S0 sets the level to zero at once.
    EXPECT_EQ(sender.SignalLevel(), 0);
    // Buffers already queued are silenced in place.
    for (WaveHeader* h : voice().queued) EXPECT_TRUE(Silent(*h));
    voice().PlayOne();
    voice().PlayOne();
    // Pieces rendered at S0 are silent, noise included.
    EXPECT_TRUE(Silent(*voice().queued.back()));
    sender.SetSigStrength(S4);
    voice().PlayOne();
    EXPECT_FALSE(Silent(*voice().queued.back()));

    sender.SetSigStrength(static_cast<SigStrength>(10));  // stored; the level stays
    // 937 is S4's level, which is kept because strength 10 sets no new level.
    EXPECT_EQ(sender.SignalLevel(), 937);
    EXPECT_EQ(sender.Amplitude(), static_cast<SigStrength>(10));
}

TEST_F(CWSenderTest, SettingsAreHeardAfterThePiecesAlreadyQueued) {
    sender.SetSigStrength(S9);
    sender.SetPitch(600);
    sender.SetCodeString("EEE");
    sender.SetPitch(900);
    auto same = [](const WaveHeader* a, const WaveHeader* b) {
        return std::equal(a->data, a->data + a->bytesUsed / 2, b->data);
    };
    // Both E pieces were rendered at 600 Hz before the change, so they match sample for sample.
    EXPECT_TRUE(same(voice().queued[0], voice().queued[1]));  // both at 600 Hz
    voice().PlayOne();
    // The third E is rendered when a piece comes back, after the change to 900 Hz.
    EXPECT_FALSE(same(voice().queued[0], voice().queued[1]));  // the third E at 900 Hz
}

TEST_F(CWSenderTest, CloseRaisesOnStopAndReleasesEverything) {
    sender.Close();  // closed: nothing happens
    EXPECT_TRUE(log.empty());

    sender.SetCodeString("TEST");
    sender.Close();
    EXPECT_EQ(log.back(), "stop:not connected");
    EXPECT_FALSE(sender.Connected());
    EXPECT_EQ(voice().closes, 1);
    // Close frees the buffers' sample memory.
    EXPECT_EQ(sender.Buffer(0).data, nullptr);
    // Completions delivered after Close must not touch the freed buffers.
    voice().Deliver();  // late completions are ignored

    // MorseSent may close the sender from inside the completion.
    sender.MorseSent = [](TCWSender& s) { s.Close(); };
    sender.SetCodeString("E");
    device.Last().PlayOne();
    device.Last().PlayOne();
    // Closing from inside the completion leaves the sender closed.
    EXPECT_FALSE(sender.Connected());
}

TEST_F(CWSenderTest, DeviceErrorsAreShownWithTheirCaptions) {
    TCWSender s(device);
    // Opened and closed once so the voice exists before its results are set to fail.
    s.SetConnected(true);  // creates and opens the voice
    ManualWaveOut& v = device.Last();
    s.Close();
    v.openResult = {kWaveErrorBadDevice, "No sound device is available."};
    v.prepareResult = {5, "prepare failed"};
    v.writeResult = {kWaveErrorNoMemory, "Too many sound buffers are queued."};
    s.SetCodeString("E");
    // The sender counts as connected even though every device call failed.
    EXPECT_TRUE(s.Connected());  // counts as connected even so
    ASSERT_EQ(notices.notices.size(), 5u);
    EXPECT_EQ(notices.notices[0].caption, "waveOutOpen");
    EXPECT_EQ(notices.notices[0].text, "No sound device is available.");
    // A failed prepare is shown with a fixed text under the caption "Information", not the
    // device's text.
    EXPECT_EQ(notices.notices[1].text, "waveOutPrepareHeader Failed");
    EXPECT_EQ(notices.notices[1].caption, "Information");
    EXPECT_EQ(notices.notices[2].caption, "waveOutWrite");
    EXPECT_EQ(notices.notices[2].text, "Too many sound buffers are queued.");

    notices.notices.clear();
    s.Close();
    v.openResult = v.prepareResult = {};
    // Code 33 is above 20, so this write failure is not shown.
    v.writeResult = {33, "device specific"};  // above 20: not reported
    s.SetCodeString("E");
    EXPECT_TRUE(notices.notices.empty());
    s.Close();
}

}  // namespace
}  // namespace kestrix
