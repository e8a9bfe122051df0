#include "sim/qrm_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "audio/cw_sender.h"
#include "refdata/text.h"
#include "sim/sim_fixture.h"
#include "sim/trainer_contest.h"
#include "support/manual_sound_device.h"

namespace kestrix {
namespace {

// A host with the CQ WW keys and a plain exchange.
class Host : public TTrainerContest {
public:
    explicit Host(const RunParameters& p) : TTrainerContest(kClassCQWW, p) {}
    int CheckCallerQso(const EntryFields&, std::string&) override { return 0; }
    int CheckRunnerQso(const EntryFields&, std::string&) override { return 0; }
    void FormatExchange(StationSettings&, const std::string&, std::string& e) override {
        e = Printf("5NN %d", Zone);
    }
};

constexpr const char* kOperator = "DQ9XJW";

// The generator on the second radio's sender, played piece by piece. Like the second
// radio's sender, it is open (noise running) before the station is made.
class QRMGeneratorTest : public testing::SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        sender_.OnStart = [this](TCWSender&) { started_ = true; };
        sender_.SetNoiseLevel(0);
    }

    void MakeHost() {
        host_.reset();  // the old generator lets go of the sender first
        RunParameters p;
        p.SecondVoice = &sender_;
        host_ = std::make_unique<Host>(p);
    }
    TQRMGenerator& Generator() { return *host_->Interference; }

    // Plays until the generator gives the sender its next message; that message.
    std::string Next() {
        started_ = false;
        for (int i = 0; i < 2000 && !started_; ++i) device_.Last().PlayOne();
        EXPECT_TRUE(started_) << "no message in phase " << Generator().Phase();
        return started_ ? sender_.TextToSend() : "(none)";
    }

    // Plays until the running station is between contacts, where the operator may call.
    void UntilBetweenContacts() {
        for (int i = 0; i < 100; ++i) {
            const int p = Generator().Phase();
            if (p == 4 || p == 8 || p == 9) return;
            Next();
        }
        FAIL() << "the running station never finished a contact";
    }

    std::string RunnerExchange() const {
        return Printf(" %s 5nn %d", kOperator, host_->Interference->Runner().MyZone);
    }

    // Calls the running station and works it up to its exchange to the operator.
    void CallAndHearExchange() {
        UntilBetweenContacts();
        Generator().OperatorCalled(kOperator);
        ASSERT_EQ(Generator().Phase(), 11);
        EXPECT_EQ(Next(), " ");  // waits while the operator sends
        EXPECT_EQ(Next(), " ");
        host_->OperatorFinished();
        EXPECT_EQ(Next(), RunnerExchange());
        EXPECT_EQ(sender_.Amplitude(), S6);
        EXPECT_EQ(Generator().Phase(), 13);
    }

    testing::ManualSoundDevice device_;
    TCWSender sender_{device_};
    std::unique_ptr<Host> host_;
    bool started_ = false;
};

TEST_F(QRMGeneratorTest, OpensWithQRLThenCallsCQAndStopsTheSenderWhenDestroyed) {
    MakeHost();
    EXPECT_TRUE(started_);
    EXPECT_EQ(sender_.TextToSend(), " ");
    EXPECT_EQ(sender_.QRMToneAmplitude, 0);

    EXPECT_EQ(Next(), "    QRL?  ");
    const std::string runner = Generator().Runner().MyCallsign;
    EXPECT_EQ(sender_.Amplitude(), S6);
    EXPECT_EQ(sender_.Pitch(), 550);
    EXPECT_GE(sender_.Speed, 25);
    EXPECT_LE(sender_.Speed, 35);
    EXPECT_EQ(host_->MyCall, runner);  // the host took the running station as its own
    const CallsignPool& pool = *StationData().Pool;
    EXPECT_EQ(pool.size(), 5u);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), runner), 0);

    EXPECT_EQ(Next(), "CQ Test " + runner);

    host_.reset();
    EXPECT_FALSE(sender_.Connected());
    EXPECT_FALSE(sender_.MorseSent);
}

TEST_F(QRMGeneratorTest, RunsContactAfterContactWithCallersOfTheirOwnVoice) {
    sender_.QRMTonePitch = 0;
    MakeHost();
    Next();
    const std::string runner = Generator().Runner().MyCallsign;
    std::set<int> strengths, pitches;
    int callers = 0, numberRepeats = 0, toneRun = 0, tones = 0;
    std::string exchange;
    for (int i = 0; i < 300; ++i) {
        const std::string text = Next();
        const int phase = Generator().Phase();
        if (phase == 5) {  // a caller's callsign
            ++callers;
            EXPECT_EQ(text, "  " + host_->Callsign);
            strengths.insert(sender_.Amplitude());
            pitches.insert(sender_.Pitch());
            EXPECT_EQ(host_->Speed, sender_.Speed);
            // A QRM tone lasts 5 to 15 callers.
            if (sender_.QRMTonePitch != 0) {
                EXPECT_GE(sender_.QRMTonePitch, 150);
                EXPECT_LE(sender_.QRMTonePitch, 1000);
                ++toneRun;
            } else if (toneRun > 0) {
                EXPECT_GE(toneRun, 5);
                EXPECT_LE(toneRun, 15);
                toneRun = 0;
                ++tones;
            }
        } else if (text == "nr?") {
            ++numberRepeats;
            EXPECT_EQ(Next(), exchange);  // the same exchange again
        } else if (text.starts_with("  5NN")) {
            exchange = text;
        } else if (text.find("TU") != std::string::npos) {
            EXPECT_EQ(text, "   TU " + runner);
            EXPECT_EQ(host_->MySerialText, Printf("%03d", Generator().Runner().QsoCounter));
        }
        ASSERT_TRUE(phase <= 9 || phase == 17) << phase;
    }
    EXPECT_GT(callers, 30);
    EXPECT_GT(tones, 0);
    // The count of number repeats starts at the first CQ only, so two in all.
    EXPECT_GT(numberRepeats, 0);
    EXPECT_LE(numberRepeats, 2);
    EXPECT_EQ(*strengths.begin(), S4);
    EXPECT_EQ(*strengths.rbegin(), S8);
    EXPECT_EQ(pitches, (std::set<int>{500, 550, 600}));
}

TEST_F(QRMGeneratorTest, OperatorWorksTheRunningStation) {
    MakeHost();
    CallAndHearExchange();
    EXPECT_EQ(Next(), " ");  // 13
    EXPECT_EQ(Next(), " ");  // 14: waiting for the report
    host_->OperatorAction(kActionSendSerialNumber);
    EXPECT_EQ(Generator().Phase(), 20);
    EXPECT_EQ(Next(), " ");
    host_->OperatorFinished();
    EXPECT_EQ(Next(), " ");  // 21
    const std::string oldRunner = Generator().Runner().MyCallsign;
    EXPECT_EQ(Next(), " TU " + oldRunner);  // 15

    // A pause of 1000 to 2500 ticks, then a new running station calls CQ.
    EXPECT_EQ(Next(), " ");
    EXPECT_EQ(Generator().Phase(), 16);
    for (int i = 0; i < 999; ++i) host_->Tick();
    EXPECT_EQ(Next(), " ");
    EXPECT_EQ(Generator().Phase(), 16);
    for (int i = 0; i < 1501; ++i) host_->Tick();
    EXPECT_EQ(Next(), " ");
    EXPECT_EQ(Generator().Phase(), 8);
    EXPECT_GE(sender_.Amplitude(), S4);
    EXPECT_LE(sender_.Amplitude(), S8);
    EXPECT_EQ(Next(), "  CQ Test " + Generator().Runner().MyCallsign);
}

TEST_F(QRMGeneratorTest, RunningStationSendsItsExchangeAgain) {
    // Asked for the number once it has finished, asked while it is still sending (once
    // stuck for good, now the same as the first), and no report within the wait.
    enum class Ask { AfterExchange, DuringExchange, NoReport };
    for (Ask ask : {Ask::AfterExchange, Ask::DuringExchange, Ask::NoReport}) {
        MakeHost();
        CallAndHearExchange();
        if (ask == Ask::DuringExchange) {
            host_->OperatorAskedAgain();
            EXPECT_EQ(Generator().Phase(), 18);
        } else {
            EXPECT_EQ(Next(), " ");
            EXPECT_EQ(Generator().Phase(), 14);
        }
        if (ask == Ask::AfterExchange) host_->OperatorAction(kActionRequestSerialNumber);
        if (ask == Ask::NoReport) {
            for (int i = 0; i < 400; ++i) host_->Tick();
        } else {
            EXPECT_EQ(Next(), " ");
            EXPECT_EQ(Next(), " ");  // silent while the operator sends
            host_->OperatorFinished();
        }
        EXPECT_EQ(Next(), " ");
        EXPECT_EQ(Next(), RunnerExchange()) << static_cast<int>(ask);
    }
}

TEST_F(QRMGeneratorTest, CallsOutsideAPauseAreIgnored) {
    MakeHost();
    for (int i = 0; i < 40 && Generator().Phase() != 5; ++i) Next();
    ASSERT_EQ(Generator().Phase(), 5);
    notices_.debugLines.clear();
    host_->OperatorCalled(kOperator);
    EXPECT_EQ(Generator().Phase(), 5);
    EXPECT_EQ(notices_.debugLines, std::vector<std::string>{"Call in Phase: 5"});
    host_->OperatorFinished();
    host_->OperatorAction(kActionSendSerialNumber);
    host_->OperatorAskedAgain();
    EXPECT_EQ(Generator().Phase(), 5);
}

TEST_F(QRMGeneratorTest, MutedItGoesOnAndComesBackInTheVoiceThatSpeaks) {
    MakeHost();
    // A caller heard at another strength than the running station's S6.
    for (int i = 0; i < 200 && !(Generator().Phase() == 5 && sender_.Amplitude() != S6); ++i)
        Next();
    ASSERT_EQ(Generator().Phase(), 5);
    const SigStrength caller = Generator().GetStrength();
    ASSERT_NE(caller, S6);

    host_->SetReceiveNoise(0);  // the operator transmits
    EXPECT_EQ(sender_.Amplitude(), S0);
    host_->SetReceiveNoise(6);
    EXPECT_EQ(sender_.Amplitude(), caller);

    host_->SetReceiveNoise(0);
    EXPECT_EQ(Next(), " " + Generator().Runner().HisCall + " 5nn " +
                          std::to_string(Generator().Runner().MyZone));  // unheard
    EXPECT_EQ(sender_.Amplitude(), S0);
    host_->SetReceiveNoise(6);
    EXPECT_EQ(sender_.Amplitude(), S6);

    // Without a generator the same calls do nothing.
    Host plain{RunParameters{}};
    plain.SetReceiveNoise(0);
    plain.OperatorCalled(kOperator);
    plain.Tick();
    EXPECT_EQ(plain.Interference, nullptr);
}

TEST_F(QRMGeneratorTest, AnEmptyPoolLeavesTheFrequencyQuietOrKeepsTheRunningStation) {
    UsePool({});
    MakeHost();
    notices_.debugLines.clear();
    for (int i = 0; i < 50; ++i) device_.Last().PlayOne();
    EXPECT_EQ(Generator().Phase(), 1);
    EXPECT_EQ(notices_.debugLines.size(), 1u);
    EXPECT_TRUE(sender_.Connected());
    host_.reset();

    // The pool runs dry while the operator works the running station: it stays on.
    UsePool({"K1ABC", "W9XYZ"});
    MakeHost();
    CallAndHearExchange();
    const std::string runner = Generator().Runner().MyCallsign;
    StationData().Pool->clear();
    EXPECT_EQ(Next(), " ");
    host_->OperatorAction(kActionSendSerialNumber);
    host_->OperatorFinished();
    EXPECT_EQ(Next(), " ");
    EXPECT_EQ(Next(), " TU " + runner);
    for (int i = 0; i < 2500; ++i) host_->Tick();
    notices_.debugLines.clear();
    EXPECT_EQ(Next(), " ");
    EXPECT_EQ(notices_.debugLines.size(), 1u);
    EXPECT_EQ(Next(), "  CQ Test " + runner);
}

}  // namespace
}  // namespace kestrix
