// Live sound figures: gaps in what senders play on the real sound output (or on the paced
// null device when there is none) and on a model of a device that pulls in bursts. The
// owner's side runs as the window runs it: on the mixer's timeline, waking when the sound
// thread lets go of buffers. (Key-to-tone frames at the mixer: kestrix_audio_bench.)
// Run by hand: build/release/bench/kestrix_live_audio_bench
// (PULSE_SERVER may point at a test server; a null sink in a container may run slower than
// real time, which changes the timing but not whether the sound has gaps.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "audio/cw_sender.h"
#include "audio/morse_table.h"
#include "audio/rtaudio/rt_sound_device.h"
#include "audio/wake_signal.h"
#include "platform/notices.h"
#include "trainer/frame_pump.h"

namespace kestrix {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One sender keying a message again and again and one idle with noise only, as a station
// voice and the operator's own voice between messages.
struct TwoSenders {
    TwoSenders(SoundDevice& device, int wpm) : keying(device, 1), idle(device, 2) {
        for (TCWSender* s : {&keying, &idle}) {
            s->Speed = wpm;
            s->EnableLeft = s->EnableRight = true;
            s->SetSigStrength(S9);
            s->SetNoiseLevel(5);
        }
        keying.MorseSent = [](TCWSender& s) { s.SetCodeString("CQ TEST DQ9XJW 5NN 123"); };
        keying.SetCodeString("CQ TEST DQ9XJW 5NN 123");
    }
    ~TwoSenders() {
        keying.MorseSent = nullptr;
        keying.Close();
        idle.Close();
    }
    TCWSender keying, idle;
};

// The owner's loop: sleeps until the sound thread has let go of buffers, then hands out the
// completions up to what it has mixed. Keeps the most frames the sound thread had mixed
// past a completion by the time it was handled: the lead must exceed that.
struct OwnerLoop {
    OwnerLoop(AudioMixer& mixer, uint32_t lead) : mixer(mixer), pump(mixer, lead) {
        mixer.SetWakeHook(&WakeSignal::Raise, &wake);
        pump.StampEvent(mixer.FramesMixed());
    }
    ~OwnerLoop() { mixer.SetWakeHook(nullptr, nullptr); }

    void RunFor(double seconds) {
        const auto end = SteadyClock::now() + std::chrono::duration<double>(seconds);
        while (SteadyClock::now() < end) {
            wake.Wait(std::chrono::milliseconds(20));
            const uint64_t mixed = mixer.FramesMixed();
            const uint64_t first = mixer.NextCompletionFrame();
            pump.RunUpTo(mixed);
            if (first <= mixed) maxLag = std::max(maxLag, mixer.FramesMixed() - first);
        }
    }

    AudioMixer& mixer;
    FramePump pump;
    WakeSignal wake;
    uint64_t maxLag = 0;
};

void Report(benchmark::State& state, const AudioMixer& mixer, uint64_t maxLag) {
    state.counters["underrun_frames"] = static_cast<double>(mixer.UnderrunFrames());
    state.counters["late_frames"] = static_cast<double>(mixer.LateFrames());
    state.counters["frames_mixed"] = static_cast<double>(mixer.FramesMixed());
    state.counters["owner_lag_max_frames"] = static_cast<double>(maxLag);
}

// The real output with its own period and pacing, for 12 s at each speed.
void BM_LiveSendersOnTheSoundOutput(benchmark::State& state) {
    ScopedNoticeCapture quiet;
    for (auto _ : state) {
        auto device = RtSoundDevice::Create();
        OwnerLoop owner(device->Mixer(), static_cast<uint32_t>(state.range(1)));
        {
            TwoSenders senders(*device, static_cast<int>(state.range(0)));
            owner.RunFor(12.0);
        }
        Report(state, device->Mixer(), owner.maxLag);
        state.counters["null_device"] = device->IsNull();
        state.counters["reported_latency_frames"] =
            static_cast<double>(device->ReportedLatencyFrames());
    }
}
BENCHMARK(BM_LiveSendersOnTheSoundOutput)
    ->ArgNames({"wpm", "lead"})
    ->Args({24, FramePump::kTimelineLead})
    ->Args({40, FramePump::kTimelineLead})
    ->Args({60, FramePump::kTimelineLead})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// One sender idle with noise for a whole minute on the real output.
void BM_IdleNoiseForAMinute(benchmark::State& state) {
    ScopedNoticeCapture quiet;
    for (auto _ : state) {
        auto device = RtSoundDevice::Create();
        OwnerLoop owner(device->Mixer(), FramePump::kTimelineLead);
        {
            TCWSender idle(*device);
            idle.Speed = static_cast<int>(state.range(0));
            idle.EnableLeft = idle.EnableRight = true;
            idle.SetSigStrength(S9);
            idle.SetNoiseLevel(5);
            owner.RunFor(60.0);
            idle.Close();
        }
        Report(state, device->Mixer(), owner.maxLag);
        state.counters["null_device"] = device->IsNull();
    }
}
BENCHMARK(BM_IdleNoiseForAMinute)->ArgName("wpm")->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

// A sound thread that pulls `burst` periods at once and then nothing for as long as they
// last: PulseAudio with its default buffering pulls about three 2 048-frame periods so.
// Lead 0 is the owner loop before the timeline: completions polled every 2 ms.
void BM_BurstyDeviceModel(benchmark::State& state) {
    ScopedNoticeCapture quiet;
    const int wpm = static_cast<int>(state.range(0));
    const auto period = static_cast<size_t>(state.range(1));
    const auto burst = static_cast<int>(state.range(2));
    const auto lead = static_cast<uint32_t>(state.range(3));
    for (auto _ : state) {
        AudioMixer mixer;
        struct Device : SoundDevice {
            explicit Device(AudioMixer& m) : mixer(m) {}
            std::unique_ptr<WaveOut> NewWaveOut() override { return mixer.NewWaveOut(); }
            AudioMixer& mixer;
        } device(mixer);
        std::atomic<bool> stop{false};
        std::thread sound([&] {
            std::vector<int16_t> out(2 * period);
            const auto pause = std::chrono::microseconds(1'000'000LL * static_cast<long long>(
                                                             period * burst) / kSampleRate);
            auto next = SteadyClock::now();
            while (!stop.load()) {
                for (int i = 0; i < burst; ++i) mixer.Mix(out.data(), period);
                next += pause;
                std::this_thread::sleep_until(next);
            }
        });
        uint64_t maxLag = 0;
        {
            if (lead > 0) {
                OwnerLoop owner(mixer, lead);
                TwoSenders senders(device, wpm);
                owner.RunFor(6.0);
                maxLag = owner.maxLag;
            } else {
                TwoSenders senders(device, wpm);
                const auto end = SteadyClock::now() + std::chrono::seconds(6);
                while (SteadyClock::now() < end) {
                    mixer.DeliverCompletions();
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            }
        }
        stop = true;
        sound.join();
        Report(state, mixer, maxLag);
    }
}
BENCHMARK(BM_BurstyDeviceModel)
    ->ArgNames({"wpm", "period", "burst", "lead"})
    // Before: PulseAudio's default pulls, completions polled, two pieces in flight.
    ->Args({24, 2048, 3, 0})
    ->Args({40, 2048, 3, 0})
    ->Args({60, 2048, 3, 0})
    // Such pulls on the timeline need a long lead.
    ->Args({60, 2048, 3, 8820})
    ->Args({60, 2048, 3, FramePump::kTimelineLead})
    // Now: one 512-frame period at a time, now and then two.
    ->Args({24, 512, 1, FramePump::kTimelineLead})
    ->Args({40, 512, 1, FramePump::kTimelineLead})
    ->Args({60, 512, 1, FramePump::kTimelineLead})
    ->Args({60, 512, 2, FramePump::kTimelineLead})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kestrix

BENCHMARK_MAIN();
