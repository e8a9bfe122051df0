/*
 * Tests the contest manager driving up to eight station voices, which are CW senders on a virtual
 * sound device with the fixture's clock. Callers are selected into the lowest free slots with a
 * score equal to their callsign length. Partial callsigns rescore and narrow them, and BestStation
 * picks the highest positive score, the lower slot on ties. VoiceStarted and VoiceDone keep a busy
 * bit per voice, and OnAllSent fires once each time the mask falls to zero. A headless run covers
 * a whole exchange, from the calls and the narrowing to the sent exchange and StopAll.
 */
#include "sim/contest_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/cw_sender.h"
#include "audio/virtual_sound_device.h"
#include "sim/sim_fixture.h"

namespace kestrix {
namespace {

class ManagerTest : public testing::SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        // A twelve-call pool gives the manager more distinct callers than its eight slots.
        UsePool({"K1ABC", "K1ABD", "W9XYZ", "DL1AA", "JA1ZZ", "VE3KP", "N5DX", "DK7YY", "JH1AB",
                 "W6ABC", "K2XX", "DJ3AA"});
    }

    // Each sender's Tag is its slot index, and the busy-mask test expects voices 0 and 2 to set
    // bits 0 and 2. Slots beyond the station count keep a null voice.
    std::unique_ptr<TTrainerContestManager> Make(int stations) {
        TTrainerContestManager::Voices voices{};
        for (int i = 0; i < stations; ++i) {
            senders_.push_back(std::make_unique<TCWSender>(device_));
            senders_.back()->Tag = i;
            senders_.back()->EnableLeft = senders_.back()->EnableRight = true;
            voices[static_cast<size_t>(i)] = senders_.back().get();
        }
        RunParameters p;
        p.InitialSpeed = 40;
        auto manager = std::make_unique<TTrainerContestManager>(voices, kClassARRLSS, p);
        // allSent_ counts OnAllSent calls, so the tests can tell how many times the voices fell
        // silent.
        manager->OnAllSent = [this](TTrainerContestManager&) { ++allSent_; };
        return manager;
    }

    void TearDown() override {
        // Senders are closed before the fixture's own teardown runs.
        for (auto& s : senders_) s->Close();
        SimFixture::TearDown();
    }

    VirtualSoundDevice device_{&clock_};
    std::vector<std::unique_ptr<TCWSender>> senders_;
    int allSent_ = 0;
};

TEST_F(ManagerTest, SelectCallersBringsInOneToAllStations) {
    auto m = Make(8);
    EXPECT_EQ(m->StationCount, 8);
    std::vector<int> counts;
    for (int round = 0; round < 60; ++round) {
        // Removing every station before each round frees all slots, so SelectCallers starts from
        // empty.
        for (int i = 0; i < 8; ++i) m->Remove(m->Stations[static_cast<size_t>(i)].get());
        m->SelectCallers();
        const int n = m->ActiveCount();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 8);
        // New callers fill the lowest free slots, at the full length of their callsign.
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(m->Active[static_cast<size_t>(i)]);
            ASSERT_EQ(m->Score[static_cast<size_t>(i)],
                      static_cast<int>(m->Stations[static_cast<size_t>(i)]->Callsign.size()));
        }
        counts.push_back(n);
    }
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 8);  // a draw of 9 stops at 8
    EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), 1);

    auto one = Make(1);
    one->SelectCallers();
    EXPECT_EQ(one->ActiveCount(), 1);
    const auto before = one->Score;
    // With a fragment that matches nobody, scores are left as they were, even with a single
    // caller.
    one->MatchPartial("ZZZ");
    EXPECT_EQ(one->Score, before);
}

TEST_F(ManagerTest, FragmentsNarrowThePileUpToTheBestMatch) {
    auto m = Make(4);
    const char* calls[] = {"K1ABC", "K1ABD", "W9XYZ", "DL1AA"};
    for (size_t i = 0; i < 4; ++i) {
        m->Active[i] = true;
        m->Stations[i]->Callsign = calls[i];
        m->Score[i] = 5;
    }
    m->Active[3] = false;
    m->MatchPartial("QQQ");  // nobody matches: nothing changes
    // A fragment that matches nobody changes nothing, not even the inactive slot 3.
    EXPECT_EQ(m->Score, (std::array<int, 8>{5, 5, 5, 5, 0, 0, 0, 0}));
    m->MatchPartial("K1AB");
    // "K1AB" matches the first four characters of the two active calls, so their score becomes 4.
    // Every other slot, active or not, drops to 0.
    EXPECT_EQ(m->Score, (std::array<int, 8>{4, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m->BestStation(), m->Stations[0].get());  // equal scores: the lower slot
    m->Remove(m->Stations[0].get());
    EXPECT_EQ(m->BestStation(), m->Stations[1].get());
    // Slot 2 still counts as active even though its score is 0.
    EXPECT_EQ(m->ActiveCount(), 2);
    m->MatchPartial("K1ABD");
    EXPECT_EQ(m->Score[1], 5);
    m->Remove(m->Stations[1].get());
    // Removing a null station is accepted and changes nothing.
    m->Remove(nullptr);
    m->Score[2] = 0;
    // Slot 2 is active but scores 0, so BestStation wants a positive score and returns null.
    EXPECT_EQ(m->BestStation(), nullptr);
}

TEST_F(ManagerTest, BusyMaskFollowsTheVoicesAndAllSentComesOncePerFall) {
    auto m = Make(3);
    // A voice that never started is not in the mask, so its finish does not raise OnAllSent.
    m->VoiceDone(*senders_[1]);  // never started: nothing
    EXPECT_EQ(allSent_, 0);
    m->VoiceStarted(*senders_[0]);
    m->VoiceStarted(*senders_[2]);
    EXPECT_EQ(m->BusyMask, 0b101u);
    m->VoiceDone(*senders_[0]);
    EXPECT_EQ(allSent_, 0);
    m->VoiceDone(*senders_[2]);
    EXPECT_EQ(allSent_, 1);
    // A repeated finish with the mask already empty does not raise the event again.
    m->VoiceDone(*senders_[2]);
    EXPECT_EQ(allSent_, 1);
}

TEST_F(ManagerTest, DestroyingABusyManagerStopsTheVoicesWithoutRaisingAllSent) {
    auto m = Make(3);
    m->SelectCallers();
    m->SendCalls();
    ASSERT_TRUE(m->IsBusy());
    // Destroying a busy manager clears each voice's text and its OnStop handler. Running the
    // device for another second shows that no late OnAllSent arrives.
    m.reset();
    EXPECT_EQ(allSent_, 0);
    for (auto& voice : senders_) {
        EXPECT_TRUE(voice->TextToSend().empty());
        EXPECT_FALSE(voice->OnStop);
    }
    device_.Run(kSampleRate);
    EXPECT_EQ(allSent_, 0);
}

// A whole exchange of calls on the virtual sound device: CQ answered, a fragment narrows the
// callers, the exchange is sent, and the window hears "all sent" each time the voices fall
// silent.
TEST_F(ManagerTest, HeadlessPileUpOnTheVirtualDevice) {
    ContestUtilities().ARRLSS.LoadFromLines({"W1AW,CT,X,07", "K6XX,SCV,X,72", "N5DX,NTX,X,65",
                                             "W9XYZ,WI,X,99", "K2XX,NNY,X,55"});
    auto m = Make(8);
    // The wait allows up to one second of samples for the manager to go idle; the counter is then
    // reset, so only events from this exchange are counted.
    ASSERT_TRUE(device_.RunUntil([&] { return !m->IsBusy(); }, kSampleRate));
    allSent_ = 0;

    m->SelectCallers();
    const int callers = m->ActiveCount();
    m->SendCallsDelayed(-1);
    EXPECT_TRUE(m->IsBusy());
    // The callers' calls get up to 30 seconds of audio to finish.
    ASSERT_TRUE(device_.RunUntil([&] { return allSent_ == 1; }, 30 * kSampleRate));
    EXPECT_FALSE(m->IsBusy());

    TTrainerContest* target = m->Stations[0].get();
    // A two-character prefix may keep several callers active.
    m->MatchPartial(target->Callsign.substr(0, 2));
    EXPECT_LE(m->ActiveCount(), callers);
    // The full callsign has to leave the target as the best station.
    m->MatchPartial(target->Callsign);
    ASSERT_EQ(m->BestStation(), target);

    StationSettings settings;
    settings.MyCallsign = "DQ9XJW";
    m->CopyEntry({target->Callsign, "", "", "", ""});
    m->SendExchange(settings, "DQ9XJW");
    ASSERT_TRUE(device_.RunUntil([&] { return allSent_ == 2; }, 60 * kSampleRate));
    // Two more seconds with no further event show that OnAllSent fired once for the exchange.
    device_.Run(2 * kSampleRate);
    EXPECT_EQ(allSent_, 2);

    // Stopping busy voices raises "all sent" at once, from inside StopAll.
    m->SendCalls();
    ASSERT_TRUE(m->IsBusy());
    // StopAll raises OnAllSent before it returns.
    m->StopAll();
    EXPECT_EQ(allSent_, 3);
    EXPECT_FALSE(m->IsBusy());
    EXPECT_TRUE(notices_.notices.empty());
}

}  // namespace
}  // namespace kestrix
