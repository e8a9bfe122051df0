// Contest-run figures: the CPU a whole simulated run takes, and how long after a key the
// operator's message sounds. Run by hand: build/release/bench/kestrix_contest_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "audio/morse_table.h"
#include "sim/contest_catalogue.h"
#include "trainer/contest_harness.h"

namespace kestrix {
namespace {

// A 30-minute WPX run with eight callers, QRM, the second radio and DQRM, worked by the
// headless operator; reported as a multiple of real time (x_real_time: seconds of run per
// second of CPU).
void BM_ThirtyMinuteRun(benchmark::State& state) {
    ContestRunOptions o;
    o.dataFolder = KESTRIX_DATA_DIR;
    o.setup.Style = 9;
    o.setup.Duration = 29;
    o.setup.Contestants = 7;
    o.setup.QRM = o.setup.SO2REnabled = o.setup.DQRM = 1;
    o.bot.accuracy = 90;
    double seconds = 0;
    int contacts = 0;
    for (auto _ : state) {
        VirtualSoundDevice device;
        VirtualTimelineDevice timeline(device);
        const ContestRunResult r = PlayContest(timeline, o);
        if (!r.error.empty() || !r.violations.empty()) state.SkipWithError("the run failed");
        seconds += static_cast<double>(r.frames) / kSampleRate;
        contacts += static_cast<int>(r.log.size());
        ++o.seed;
    }
    state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThirtyMinuteRun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();

// From a key to the first tone sample of the operator's message at the mixer, in frames: F4
// ("My Call") pressed while idle, at moments spread over the voice's idle pieces.
void BM_KeyToFirstTone(benchmark::State& state) {
    std::vector<uint64_t> latencies;
    for (auto _ : state) {
        VirtualSoundDevice device;
        device.SetCapture(true);
        VirtualTimelineDevice timeline(device);
        ContestRig rig(timeline, KESTRIX_DATA_DIR, 1);
        RunSetup setup;
        setup.values.Style = 9;
        setup.values.RxNoise = 0;  // silence between messages
        setup.keys = *BuiltInKeyTable(kClassWPX);
        rig.Run().Start(rig.Now(), setup);
        uint64_t t = rig.StartFrame() + 2 * kSampleRate;
        for (int press = 0; press < 60; ++press) {
            rig.AdvanceTo(t);
            rig.Run().KeyDown(t, KeyCode::F4);
            rig.AdvanceTo(t + 6 * kSampleRate);
            const std::vector<int16_t>& audio = device.Captured();
            for (size_t f = t; 2 * f < audio.size(); ++f) {
                if (audio[2 * f] != 0) {
                    latencies.push_back(f - t);
                    break;
                }
            }
            t += 6 * kSampleRate + 397 * static_cast<uint64_t>(press % 11);
        }
    }
    std::sort(latencies.begin(), latencies.end());
    double sum = 0;
    for (uint64_t l : latencies) sum += static_cast<double>(l);
    state.counters["min_frames"] = static_cast<double>(latencies.front());
    state.counters["mean_frames"] = sum / static_cast<double>(latencies.size());
    state.counters["max_frames"] = static_cast<double>(latencies.back());
}
BENCHMARK(BM_KeyToFirstTone)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kestrix

BENCHMARK_MAIN();
