#include "audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "audio/cw_sender.h"
#include "audio/virtual_sound_device.h"
#include "audio/wake_signal.h"
#include "platform/notices.h"
#include "support/wave_block.h"

namespace kestrix {
namespace {

// A buffer of constant samples.
using testing::Block;

// The sound card's thread: mixes 64 frames at a time, `pause` apart, until it is stopped (at
// the latest when it goes).
class SoundThread {
public:
    explicit SoundThread(AudioMixer& mixer, std::chrono::microseconds pause = {})
        : thread_([this, &mixer, pause] {
              std::vector<int16_t> out(2 * 64);
              while (!stop_.load()) {
                  mixer.Mix(out.data(), 64);
                  if (pause.count() > 0) std::this_thread::sleep_for(pause);
              }
          }) {}
    ~SoundThread() { Stop(); }
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

struct Recorder {
    std::vector<WaveHeader*> done;
    WaveDoneHandler handler() {
        return [this](WaveHeader* h) { done.push_back(h); };
    }
};

TEST(AudioMixer, PlaysBuffersInOrderWithoutGapsAndReportsEachOnce) {
    AudioMixer mixer;
    auto voice = mixer.NewWaveOut();
    Recorder rec;
    ASSERT_TRUE(voice->Open(rec.handler()).ok());
    Block a(100, 1), b(0), c(50, 3);
    ASSERT_TRUE(voice->Write(a.header).ok());
    ASSERT_TRUE(voice->Write(b.header).ok());
    ASSERT_TRUE(voice->Write(c.header).ok());
    EXPECT_TRUE(rec.done.empty());

    std::vector<int16_t> out(2 * 200);
    mixer.Mix(out.data(), 200);
    EXPECT_TRUE(rec.done.empty());  // only from the owner's loop
    mixer.DeliverCompletions();
    EXPECT_EQ(rec.done, (std::vector<WaveHeader*>{&a.header, &b.header, &c.header}));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2 * 99 + 1], 1);
    EXPECT_EQ(out[2 * 100], 3);
    EXPECT_EQ(out[2 * 149], 3);
    EXPECT_EQ(out[2 * 150], 0);
    EXPECT_EQ(mixer.UnderrunFrames(), 50u);
    mixer.DeliverCompletions();
    EXPECT_EQ(rec.done.size(), 3u);
}

TEST(AudioMixer, SumsVoicesWithSaturation) {
    AudioMixer mixer;
    auto v1 = mixer.NewWaveOut(), v2 = mixer.NewWaveOut(), v3 = mixer.NewWaveOut();
    Recorder rec;
    for (auto* v : {v1.get(), v2.get(), v3.get()}) v->Open(rec.handler());
    Block a(10, 30000), b(10, 30000), c(10, -100), d(10, -30000), e(10, -30000);
    v1->Write(a.header);
    v2->Write(b.header);
    v3->Write(c.header);
    std::vector<int16_t> out(2 * 10);
    mixer.Mix(out.data(), 10);
    EXPECT_EQ(out[0], 32767);
    v1->Write(d.header);
    v2->Write(e.header);
    mixer.Mix(out.data(), 10);
    EXPECT_EQ(out[5], -32768);
}

TEST(AudioMixer, ResetReturnsEveryQueuedBufferLaterAndCloseForgetsThem) {
    AudioMixer mixer;
    auto voice = mixer.NewWaveOut();
    Recorder rec;
    voice->Open(rec.handler());
    Block a(100, 5), b(100, 6), c(100, 7);
    voice->Write(a.header);
    voice->Write(b.header);
    std::vector<int16_t> out(2 * 150);
    mixer.Mix(out.data(), 150);  // a played, b half-way
    voice->Reset();
    EXPECT_TRUE(rec.done.empty());
    voice->Write(c.header);
    mixer.Mix(out.data(), 150);
    EXPECT_EQ(out[0], 7);  // after the reset c starts at its beginning
    mixer.DeliverCompletions();
    EXPECT_EQ(rec.done, (std::vector<WaveHeader*>{&a.header, &b.header, &c.header}));

    voice->Write(a.header);
    voice->Close();
    mixer.DeliverCompletions();
    EXPECT_EQ(rec.done.size(), 3u);
    EXPECT_EQ(mixer.OpenVoices(), 0);
    EXPECT_EQ(voice->Write(a.header).code, kWaveErrorNotEnabled);
}

TEST(AudioMixer, QueueLimitAndVoiceLimitAreErrors) {
    AudioMixer mixer;
    auto voice = mixer.NewWaveOut();
    voice->Open(nullptr);
    Block a(1);
    for (uint32_t i = 0; i < AudioMixer::kVoiceQueue; ++i) ASSERT_TRUE(voice->Write(a.header).ok());
    EXPECT_EQ(voice->Write(a.header).code, kWaveErrorNoMemory);

    std::vector<std::unique_ptr<WaveOut>> many;
    for (int i = 1; i < AudioMixer::kMaxVoices; ++i) {
        many.push_back(mixer.NewWaveOut());
        ASSERT_TRUE(many.back()->Open(nullptr).ok());
    }
    auto extra = mixer.NewWaveOut();
    EXPECT_EQ(extra->Open(nullptr).code, kWaveErrorBadDevice);
}

TEST(AudioMixer, HandlersMayCloseOtherVoicesDuringDelivery) {
    AudioMixer mixer;
    auto v1 = mixer.NewWaveOut(), v2 = mixer.NewWaveOut();
    int calls = 0;
    v1->Open([&](WaveHeader*) {
        ++calls;
        v2->Close();
        v1->Close();
    });
    v2->Open([&](WaveHeader*) { ++calls; });
    Block a(10), b(10), c(10);
    v1->Write(a.header);
    v1->Write(b.header);
    v2->Write(c.header);
    std::vector<int16_t> out(2 * 40);
    mixer.Mix(out.data(), 40);
    mixer.DeliverCompletions();
    EXPECT_EQ(calls, 1);
}

// The sound thread mixes while the owner writes, resets and closes: run under
// ThreadSanitizer this shows the hand-over is race-free.
TEST(AudioMixer, SoundThreadAndOwnerThreadWorkConcurrently) {
    ScopedNoticeCapture notices;
    AudioMixer mixer;
    SoundThread sound(mixer);

    struct NullDevice : SoundDevice {
        AudioMixer& m;
        explicit NullDevice(AudioMixer& mixer) : m(mixer) {}
        std::unique_ptr<WaveOut> NewWaveOut() override { return m.NewWaveOut(); }
    } device(mixer);

    std::vector<std::unique_ptr<TCWSender>> senders;
    int sent = 0;
    for (int i = 0; i < 4; ++i) {
        senders.push_back(std::make_unique<TCWSender>(device));
        TCWSender& s = *senders.back();
        s.Speed = 200;
        s.EnableLeft = true;
        s.SetSigStrength(S9);
        s.MorseSent = [&sent](TCWSender&) { ++sent; };
        s.SetCodeString("TEST");
    }
    for (int round = 0; round < 300 && sent < 12; ++round) {
        mixer.DeliverCompletions();
        TCWSender& s = *senders[static_cast<size_t>(round) % senders.size()];
        if (round % 7 == 0) s.Stop();
        if (round % 11 == 0) s.SetSigStrength(S0);  // silences buffers while they play
        if (round % 13 == 0) s.SetSigStrength(S9);
        if (round % 17 == 0) s.Close();
        if (!s.Connected() || s.TextToSend().empty()) s.SetCodeString("EE");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (auto& s : senders) s->Close();
    sound.Stop();
    EXPECT_GT(mixer.FramesMixed(), 0u);
    EXPECT_EQ(mixer.OpenVoices(), 0);
    EXPECT_TRUE(notices.notices.empty());
}

// The same on the timeline, with keys that take idle pieces back while the sound thread
// may be mixing them (it runs unpaced here, far ahead of the owner): race-free under
// ThreadSanitizer, and every sender still ends its messages.
TEST(AudioMixerTimeline, SoundThreadMixesWhileKeysTakeIdlePiecesBack) {
    ScopedNoticeCapture notices;
    VirtualSoundDevice device;
    AudioMixer& mixer = device.Mixer();
    mixer.SetStartLead(2205);
    SoundThread sound(mixer);
    std::vector<std::unique_ptr<TCWSender>> senders;
    int sent = 0;
    for (int i = 0; i < 3; ++i) {
        senders.push_back(std::make_unique<TCWSender>(device));
        TCWSender& s = *senders.back();
        s.Speed = 60;
        s.EnableLeft = true;
        s.SetSigStrength(S9);
        s.MorseSent = [&sent](TCWSender&) { ++sent; };
        s.SetNoiseLevel(2);
    }
    for (int round = 0; round < 400 && sent < 12; ++round) {
        mixer.DeliverCompletions();
        mixer.StampFreshEvent(mixer.FramesMixed());
        TCWSender& s = *senders[static_cast<size_t>(round) % senders.size()];
        if (round % 9 == 0) s.Stop();
        if (s.TextToSend().empty()) s.SetCodeString("E");
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    for (auto& s : senders) s->Close();
    sound.Stop();
    EXPECT_GT(sent, 0);
    EXPECT_EQ(mixer.OpenVoices(), 0);
    EXPECT_TRUE(notices.notices.empty());
}

// Muting reaches what is queued at that moment, the buffer half played included, and
// nothing written afterwards; the samples themselves are left alone, since the sound thread
// may be reading them.
TEST(AudioMixer, SilenceQueuedMutesWhatIsQueuedOnly) {
    AudioMixer mixer;
    auto voice = mixer.NewWaveOut();
    EXPECT_FALSE(voice->SilenceQueued());  // not open: nothing to mute
    voice->Open(nullptr);
    Block a(100, 5), b(100, 6), c(100, 7);
    voice->Write(a.header);
    voice->Write(b.header);
    std::vector<int16_t> out(2 * 300);
    mixer.Mix(out.data(), 50);
    EXPECT_EQ(out[2 * 49], 5);
    EXPECT_TRUE(voice->SilenceQueued());
    voice->Write(c.header);
    mixer.Mix(out.data(), 250);
    EXPECT_EQ(out[0], 0);            // the rest of a
    EXPECT_EQ(out[2 * 149 + 1], 0);  // b
    EXPECT_EQ(out[2 * 150], 7);      // c is heard
    EXPECT_EQ(a.samples[150], 5);
}

// The wake hook runs on the sound thread after each Mix that let go of a buffer, and not
// once SetWakeHook has replaced it.
TEST(AudioMixer, WakeHookRunsAfterMixesThatLetGoOfBuffers) {
    AudioMixer mixer;
    int wakes = 0;
    mixer.SetWakeHook([](void* count) { ++*static_cast<int*>(count); }, &wakes);
    auto voice = mixer.NewWaveOut();
    voice->Open(nullptr);
    Block a(100), b(100);
    voice->Write(a.header);
    voice->Write(b.header);
    std::vector<int16_t> out(2 * 150);
    mixer.Mix(out.data(), 50);
    EXPECT_EQ(wakes, 0);
    mixer.Mix(out.data(), 100);  // a ends
    EXPECT_EQ(wakes, 1);
    mixer.Mix(out.data(), 150);  // b ends, then nothing is queued
    mixer.Mix(out.data(), 150);
    EXPECT_EQ(wakes, 2);
    mixer.SetWakeHook(nullptr, nullptr);
    voice->Write(a.header);
    mixer.Mix(out.data(), 150);
    EXPECT_EQ(wakes, 2);
}

// An owner's loop that sleeps on a WakeSignal until the sound thread lets go of buffers sees
// every completion, and the hook can be swapped while the sound thread runs (race-free
// under ThreadSanitizer).
TEST(AudioMixer, WakeSignalWakesTheOwnerWhileTheSoundThreadMixes) {
    AudioMixer mixer;
    SoundThread sound(mixer, std::chrono::microseconds(50));
    std::atomic<int> counted{0};
    mixer.SetWakeHook([](void* n) { static_cast<std::atomic<int>*>(n)->fetch_add(1); }, &counted);
    WakeSignal wake;
    mixer.SetWakeHook(&WakeSignal::Raise, &wake);
    const int countedBefore = counted.load();

    auto voice = mixer.NewWaveOut();
    Block blocks[4] = {Block(100), Block(100), Block(100), Block(100)};
    int done = 0;
    voice->Open([&](WaveHeader* h) {
        ++done;
        if (done < 200) voice->Write(*h);
    });
    for (Block& b : blocks) voice->Write(b.header);
    for (int i = 0; i < 2000 && done < 200; ++i) {
        wake.Wait(std::chrono::milliseconds(50));
        mixer.DeliverCompletions();
    }
    EXPECT_GE(done, 200);
    EXPECT_EQ(counted.load(), countedBefore);
    voice->Close();
    mixer.SetWakeHook(nullptr, nullptr);
    sound.Stop();
}

// On the timeline a buffer's place depends only on the events that wrote it: an idle voice
// starts `lead` frames after the event, the rest follow on, and completions come in frame
// order across voices, each with its frame as the event frame.
TEST(AudioMixerTimeline, PlacesBuffersAfterTheEventAndReportsThemInFrameOrder) {
    AudioMixer mixer;
    mixer.SetStartLead(100);
    auto v1 = mixer.NewWaveOut(), v2 = mixer.NewWaveOut();
    std::vector<std::pair<WaveHeader*, uint64_t>> done;
    auto record = [&](WaveHeader* h) { done.push_back({h, mixer.EventFrame()}); };
    v1->Open(record);
    v2->Open(record);
    Block a(60, 1), b(60, 2), c(50, 4);
    mixer.SetEventFrame(10);
    v1->Write(a.header);  // 110 .. 170
    v1->Write(b.header);  // 170 .. 230
    mixer.SetEventFrame(20);
    v2->Write(c.header);  // 120 .. 170
    EXPECT_EQ(mixer.NextCompletionFrame(), 170u);

    std::vector<int16_t> out(2 * 300);
    mixer.Mix(out.data(), 300);
    EXPECT_EQ(out[2 * 109], 0);
    EXPECT_EQ(out[2 * 110], 1);
    EXPECT_EQ(out[2 * 120], 5);
    EXPECT_EQ(out[2 * 170], 2);
    EXPECT_EQ(out[2 * 230], 0);
    // Waiting for a place is no gap; only the frames after each voice's last buffer are.
    EXPECT_EQ(mixer.UnderrunFrames(), (300u - 230u) + (300u - 170u));
    mixer.DeliverCompletions();
    using Done = std::vector<std::pair<WaveHeader*, uint64_t>>;
    EXPECT_EQ(done, (Done{{&a.header, 170}, {&c.header, 170}, {&b.header, 230}}));
}

// A burst of the sound thread may run past a buffer before the owner wrote it: the buffer
// keeps its place (its start is dropped and counted) and is reported at its own end frame
// once the sound thread lets go of it; a reset returns what had not ended at the reset's
// frame and places the next buffer afresh.
TEST(AudioMixerTimeline, LateBuffersKeepTheirPlaceAndResetsPlaceAfresh) {
    AudioMixer mixer;
    mixer.SetStartLead(10);
    auto voice = mixer.NewWaveOut();
    std::vector<uint64_t> frames;
    voice->Open([&](WaveHeader*) { frames.push_back(mixer.EventFrame()); });
    Block a(40, 1), b(40, 2), c(40, 3), d(40, 4);
    voice->Write(a.header);  // 10 .. 50
    std::vector<int16_t> out(2 * 70);
    mixer.Mix(out.data(), 70);
    voice->Write(b.header);  // 50 .. 90, but frames up to 70 are gone
    EXPECT_EQ(mixer.NextCompletionFrame(), 50u);
    mixer.DeliverCompletions();
    EXPECT_EQ(frames, (std::vector<uint64_t>{50}));
    EXPECT_EQ(mixer.NextCompletionFrame(), 90u);
    mixer.Mix(out.data(), 30);  // 70 .. 100
    EXPECT_EQ(out[0], 2);       // b from its 20th frame on
    EXPECT_EQ(out[2 * 20], 0);
    EXPECT_EQ(mixer.LateFrames(), 20u);
    mixer.DeliverCompletions();
    EXPECT_EQ(frames, (std::vector<uint64_t>{50, 90}));

    voice->Write(c.header);  // 90 .. 130
    mixer.SetEventFrame(105);
    voice->Reset();
    voice->Write(d.header);  // 115 .. 155
    mixer.Mix(out.data(), 60);  // 100 .. 160
    EXPECT_EQ(out[2 * 14], 0);
    EXPECT_EQ(out[2 * 15], 4);
    mixer.DeliverCompletions();
    EXPECT_EQ(frames, (std::vector<uint64_t>{50, 90, 105, 155}));
}

// Sound that only fills the time can be taken back from the end of a voice's queue, as far
// as it starts late enough after the event that the sound thread cannot have reached it: a
// key's event is fresh (the device is close behind), a completion's may be a lead late.
// What is taken back comes back done where its replacement begins, after all before it.
TEST(AudioMixerTimeline, RetractedBuffersComeBackWhereTheirReplacementBegins) {
    AudioMixer mixer;
    mixer.SetStartLead(1000);
    auto voice = mixer.NewWaveOut();
    std::vector<std::pair<int16_t, uint64_t>> done;
    voice->Open([&](WaveHeader* h) { done.push_back({h->data[0], mixer.EventFrame()}); });
    Block a(300, 1), b(300, 2), c(300, 3), d(300, 4), e(100, 5);
    for (Block* block : {&a, &b, &c, &d}) voice->Write(block->header);  // 1000 .. 2200
    auto fillers = [&](const WaveHeader& h) { return &h != &b.header; };

    mixer.SetEventFrame(1000);  // a completion: the sound thread may be up to 2000 by now
    EXPECT_TRUE(voice->RetractTail(fillers).empty());
    mixer.StampFreshEvent(700);  // a key: whatever starts from 1200 on has not been reached
    EXPECT_EQ(voice->RetractTail(fillers), (std::vector<WaveHeader*>{&c.header, &d.header}));
    voice->Write(e.header);  // where c began

    std::vector<int16_t> out(2 * 2500);
    mixer.Mix(out.data(), 2500);
    EXPECT_EQ(out[2 * 1299], 1);
    EXPECT_EQ(out[2 * 1599], 2);
    EXPECT_EQ(out[2 * 1600], 5);
    EXPECT_EQ(out[2 * 1700], 0);
    mixer.DeliverCompletions();
    using Done = std::vector<std::pair<int16_t, uint64_t>>;
    EXPECT_EQ(done, (Done{{1, 1300}, {2, 1600}, {3, 1600}, {4, 1600}, {5, 1700}}));
    EXPECT_EQ(mixer.LateFrames(), 0u);
}

// What the owner sees does not depend on how the sound thread pulls: the same senders give
// the same events at the same frames with small steady chunks and with large bursts.
TEST(AudioMixerTimeline, EventsDoNotDependOnHowTheDevicePulls) {
    auto run = [](size_t chunk) {
        VirtualSoundDevice device;
        device.SetChunkFrames(chunk);
        device.Mixer().SetStartLead(4096);
        TCWSender a(device), b(device);
        std::vector<std::string> events;
        for (TCWSender* s : {&a, &b}) {
            s->EnableLeft = true;
            s->SetSigStrength(S9);
            s->SetNoiseLevel(3);
        }
        a.Speed = 31;
        b.Speed = 23;
        a.MorseSent = [&](TCWSender&) {
            events.push_back("a " + std::to_string(device.Mixer().EventFrame()));
            if (events.size() < 6) b.SetCodeString("R TU");
        };
        b.MorseSent = [&](TCWSender&) {
            events.push_back("b " + std::to_string(device.Mixer().EventFrame()));
            if (events.size() < 6) a.SetCodeString("5NN");
        };
        a.SetCodeString("CQ");
        device.Run(20 * kSampleRate);
        a.Close();
        b.Close();
        return events;
    };
    const auto steady = run(64);
    ASSERT_EQ(steady.size(), 6u);
    EXPECT_EQ(run(2048), steady);
    EXPECT_EQ(run(441), steady);
}

// Senders keep the lead of sound queued beyond their next completion, so a device that
// runs up to (almost) the lead ahead of the owner never finds a voice empty or a piece late:
// idle and sending, at every speed. With the two pieces of lead 0 it would.
TEST(AudioMixerTimeline, SendersKeepTheLeadQueuedSoNothingIsLateOrMissing) {
    constexpr uint32_t kLead = 2205;
    auto run = [](int wpm, uint32_t lead) {
        VirtualSoundDevice device;
        device.SetChunkFrames(2200);  // the owner hears of completions only this late
        device.Mixer().SetStartLead(lead);
        TCWSender keying(device, 1), idle(device, 2);
        for (TCWSender* s : {&keying, &idle}) {
            s->Speed = wpm;
            s->EnableLeft = true;
            s->SetSigStrength(S9);
            s->SetNoiseLevel(5);
        }
        int sent = 0;
        keying.MorseSent = [&sent](TCWSender& s) {
            ++sent;
            s.SetCodeString("TEST 5NN");
        };
        keying.SetCodeString("TEST 5NN");
        device.Run(10 * kSampleRate);
        keying.MorseSent = nullptr;
        keying.Close();
        idle.Close();
        EXPECT_GT(sent, 0);
        return std::pair(device.Mixer().UnderrunFrames(), device.Mixer().LateFrames());
    };
    for (int wpm : {12, 24, 40, 60}) {
        EXPECT_EQ(run(wpm, kLead), std::pair(uint64_t{0}, uint64_t{0})) << wpm << " WPM";
    }
    EXPECT_GT(run(60, 0).first, 0u);
}

// However far ahead pieces are queued, the events keep their frames: MorseSent comes at the
// end of the marked idle piece, and Stop returns every queued piece at its own frame.
TEST(AudioMixerTimeline, SenderEventsKeepTheirFramesWithPiecesQueuedAhead) {
    VirtualSoundDevice device;
    device.SetChunkFrames(64);
    AudioMixer& mixer = device.Mixer();
    mixer.SetStartLead(8820);
    TCWSender sender(device);
    sender.Speed = 60;  // unit 882
    sender.EnableLeft = true;
    sender.SetSigStrength(S9);
    std::vector<uint64_t> sent, stopped;
    sender.MorseSent = [&](TCWSender&) { sent.push_back(mixer.EventFrame()); };
    sender.OnStop = [&](TCWSender&) { stopped.push_back(mixer.EventFrame()); };
    mixer.SetEventFrame(1000);
    sender.SetCodeString("E");
    EXPECT_GT(mixer.NextCompletionFrame(), 0u);
    device.Run(kSampleRate);
    // The E (4 units) and its marked idle unit, placed the lead after the event.
    EXPECT_EQ(sent, (std::vector<uint64_t>{1000 + 8820 + 5 * 882}));

    sender.SetCodeString("PARIS PARIS");
    device.Run(20000);  // the first P is being heard, more is queued
    ASSERT_FALSE(sender.TextToSend().empty());
    mixer.SetEventFrame(device.FramesRun());
    sender.Stop();
    EXPECT_EQ(stopped, (std::vector<uint64_t>{device.FramesRun()}));
    device.Run(kSampleRate);
    EXPECT_EQ(sent.size(), 1u);  // a stopped message raises no MorseSent
    EXPECT_EQ(mixer.LateFrames(), 0u);
    sender.Close();
}

// A key's message on an idle sender does not wait behind the idle units queued to fill the
// lead: they are taken back and the message follows the sound already placed, with no gap in
// the noise and its events as before. A message started by a completion keeps the lead.
TEST(AudioMixerTimeline, AKeysMessageFollowsTheSoundAlreadyPlaced) {
    auto firstMark = [](bool fresh) {
        VirtualSoundDevice device;
        device.SetChunkFrames(64);
        device.SetCapture(true);
        AudioMixer& mixer = device.Mixer();
        mixer.SetStartLead(8820);
        TCWSender sender(device);
        sender.Speed = 60;  // unit 882: ten idle units queued ahead
        sender.EnableLeft = true;
        sender.SetSigStrength(S9);
        int sent = 0;
        sender.MorseSent = [&](TCWSender&) { ++sent; };
        sender.SetNoiseLevel(0);
        device.Run(kSampleRate);
        const uint64_t event = device.FramesRun();
        if (fresh)
            mixer.StampFreshEvent(event);
        else
            mixer.SetEventFrame(event);
        sender.SetCodeString("T");
        device.Run(kSampleRate);
        EXPECT_EQ(sent, 1);
        EXPECT_EQ(mixer.LateFrames(), 0u);
        EXPECT_EQ(mixer.UnderrunFrames(), 0u);
        const auto& c = device.Captured();
        size_t f = event;
        while (2 * f < c.size() && c[2 * f] == 0) ++f;
        sender.Close();
        return f - event;
    };
    EXPECT_LT(firstMark(true), 8820u / 2 + 882);
    EXPECT_GE(firstMark(false), 8820u);
}

TEST(VirtualSoundDevice, DrivesSendersOnTheVirtualClock) {
    VirtualClock clock;
    VirtualSoundDevice device(&clock);
    device.SetCapture(true);
    TCWSender sender(device);
    sender.Speed = 20;
    sender.EnableLeft = sender.EnableRight = true;
    sender.SetSigStrength(S9);
    bool sent = false;
    sender.MorseSent = [&sent](TCWSender&) { sent = true; };
    sender.SetCodeString("PARIS ");
    ASSERT_TRUE(device.RunUntil([&] { return sent; }, 10 * kSampleRate));
    // 53 units of text and one marked idle unit, rounded up to the 10 ms chunk.
    const uint64_t expected = 54 * 2646;
    EXPECT_GE(device.FramesRun(), expected);
    EXPECT_LT(device.FramesRun(), expected + VirtualSoundDevice::kDefaultChunkFrames);
    EXPECT_NEAR(clock.ElapsedMicroseconds(), device.FramesRun() * 1e6 / kSampleRate, 1);
    EXPECT_EQ(device.Captured().size(), 2 * device.FramesRun());
    EXPECT_EQ(device.Mixer().UnderrunFrames(), 0u);
    sender.Close();
}

}  // namespace
}  // namespace kestrix
