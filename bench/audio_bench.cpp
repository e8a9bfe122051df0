// Audio engine figures: render + mix throughput, resident memory, start-up latency. The
// "/lead:N" variants run the senders on the mixer's timeline with that lead, as live sound
// does (more pieces queued ahead); lead 0 is offline rendering.
// Run by hand: build/release/bench/kestrix_audio_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/cw_sender.h"
#include "audio/morse_table.h"
#include "audio/virtual_sound_device.h"
#include "platform/notices.h"

namespace kestrix {
namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;  // 4 KiB pages
}

// Fourteen senders as the window has them: eight stations sending, the rest idle with
// noise (own voice, QRM, DQRM, second radio, drill, spare).
struct FourteenSenders {
    explicit FourteenSenders(SoundDevice& device) {
        for (int i = 0; i < 14; ++i) {
            auto s = std::make_unique<TCWSender>(device, 1000u + static_cast<uint32_t>(i));
            s->EnableLeft = s->EnableRight = true;
            s->Speed = 22 + i;
            s->SetPitch(450 + 25 * i);
            s->SetSigStrength(static_cast<SigStrength>(3 + i % 7));
            s->QRMToneAmplitude = i == 9 ? 2000 : 0;
            s->SetNoiseLevel(3);
            senders.push_back(std::move(s));
        }
        for (int i = 0; i < 8; ++i) {
            TCWSender* s = senders[static_cast<size_t>(i)].get();
            s->MorseSent = [](TCWSender& t) { t.SetCodeString("DQ9XJW 5NN 14 TEST"); };
            s->SetCodeString("CQ TEST DQ9XJW DQ9XJW TEST");
        }
    }
    ~FourteenSenders() {
        for (auto& s : senders) {
            s->MorseSent = nullptr;
            s->Close();
        }
    }
    std::vector<std::unique_ptr<TCWSender>> senders;
};

// x_realtime counts wall time, x_realtime_cpu the thread's own CPU time (the figure for "one
// core" on a machine that other work shares).
void BM_RenderAndMixFourteenSenders(benchmark::State& state) {
    ScopedNoticeCapture quiet;
    VirtualSoundDevice device;
    device.Mixer().SetStartLead(static_cast<uint32_t>(state.range(0)));
    FourteenSenders fourteen(device);
    const uint64_t framesPerIteration = 10 * kSampleRate;  // ten seconds of sound
    double audioSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuSeconds();
        device.Run(framesPerIteration);
        cpuSeconds += ThreadCpuSeconds() - c0;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        audioSeconds += 10.0;
    }
    state.counters["x_realtime"] = audioSeconds / wallSeconds;
    state.counters["x_realtime_cpu"] = audioSeconds / cpuSeconds;
    state.counters["underrun_frames"] = static_cast<double>(device.Mixer().UnderrunFrames());
}
BENCHMARK(BM_RenderAndMixFourteenSenders)
    ->ArgName("lead")
    ->Arg(0)
    ->Arg(2205)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_MixOnlyFourteenVoices(benchmark::State& state) {
    // The sound thread's share alone: fourteen voices of queued audio summed.
    AudioMixer mixer;
    std::vector<std::unique_ptr<WaveOut>> voices;
    std::vector<std::vector<int16_t>> data(14, std::vector<int16_t>(2 * 4410, 1000));
    std::vector<WaveHeader> headers(14);
    for (int i = 0; i < 14; ++i) {
        voices.push_back(mixer.NewWaveOut());
        headers[static_cast<size_t>(i)].data = data[static_cast<size_t>(i)].data();
        headers[static_cast<size_t>(i)].bytesUsed = 4 * 4410;
        WaveOut* v = voices.back().get();
        v->Open([v](WaveHeader* h) { v->Write(*h); });
        v->Write(headers[static_cast<size_t>(i)]);
    }
    std::vector<int16_t> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        mixer.DeliverCompletions();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(
        1024.0 / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixOnlyFourteenVoices);

void BM_ResidentMemoryFourteenOpenSenders(benchmark::State& state) {
    ScopedNoticeCapture quiet;
    for (auto _ : state) {
        long before = ResidentKiB();
        VirtualSoundDevice device;
        device.Mixer().SetStartLead(static_cast<uint32_t>(state.range(0)));
        FourteenSenders fourteen(device);
        device.Run(30 * kSampleRate);
        long after = ResidentKiB();
        state.counters["resident_KiB_added"] = static_cast<double>(after - before);
        state.counters["resident_KiB_total"] = static_cast<double>(after);
    }
}
BENCHMARK(BM_ResidentMemoryFourteenOpenSenders)
    ->ArgName("lead")
    ->Arg(0)
    ->Arg(2205)
    ->Arg(8820)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Frames from SetCodeString on an open idle sender (24 WPM) to the first tone sample at the
// mixer's output, over start times spread across the idle units: what the mixer holds queued
// ahead when the key is pressed (the device's own latency adds to it). Arguments: the chunk
// the device mixes at a time, and the timeline's lead (0: offline, completions chunk by
// chunk; above 0: as live sound runs, the key's event at the frame being mixed).
void BM_LatencyToFirstToneSample(benchmark::State& state) {
    const size_t chunk = static_cast<size_t>(state.range(0));
    const auto lead = static_cast<uint32_t>(state.range(1));
    double worst = 0, total = 0, best = 1e18;
    int trials = 0;
    for (auto _ : state) {
        for (int offset = 0; offset < 4410; offset += 147) {
            VirtualSoundDevice device;
            device.SetChunkFrames(chunk);
            device.SetCapture(true);
            device.Mixer().SetStartLead(lead);
            TCWSender s(device);
            s.Speed = 24;
            s.EnableLeft = s.EnableRight = true;
            s.SetSigStrength(S9);
            s.SetConnected(true);
            s.SetCodeString("");  // starts the idle flow (a word space, then idle units)
            s.Stop();
            device.Run(20000 + static_cast<uint64_t>(offset));
            const size_t start = device.Captured().size() / 2;
            device.Mixer().StampFreshEvent(start);  // a key, stamped as it comes
            s.SetCodeString("E");
            device.Run(20000);
            const auto& c = device.Captured();
            size_t f = start;
            while (f < c.size() / 2 && c[2 * f] == 0) ++f;
            const double latency = static_cast<double>(f - start);
            worst = std::max(worst, latency);
            best = std::min(best, latency);
            total += latency;
            ++trials;
            s.Close();
        }
    }
    state.counters["frames_min"] = best;
    state.counters["frames_mean"] = total / trials;
    state.counters["frames_max"] = worst;
    state.counters["unit_frames"] = UnitFrames(24);
}
BENCHMARK(BM_LatencyToFirstToneSample)
    ->ArgNames({"chunk", "lead"})
    ->Args({441, 0})
    ->Args({64, 0})
    ->Args({64, 2205})
    ->Args({512, 2205})
    ->Args({64, 8820})
    ->Iterations(1);

}  // namespace
}  // namespace kestrix

BENCHMARK_MAIN();
