// A soak of whole contest runs, every contest with and without the second radio and ESM,
// under QRM and DQRM, the operator copying 80 to 100 per cent right; the run invariants are
// checked after every event. Run by hand:
//   build/release/bench/kestrix_contest_soak [RUNS [MINUTES [FIRST_SEED]]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "audio/morse_table.h"
#include "sim/contest_catalogue.h"
#include "trainer/contest_harness.h"

int main(int argc, char** argv) {
    using namespace kestrix;
    const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
    const int minutes = argc > 2 ? std::atoi(argv[2]) : 30;
    const uint32_t firstSeed = argc > 3 ? static_cast<uint32_t>(std::atoll(argv[3])) : 1000;
    int failed = 0, logged = 0, right = 0, so2rRight = 0, so2rLogged = 0, repeatDue = 0,
        heldBack = 0, maxStack = 0, mistakes = 0, asks = 0, fragments = 0, corrections = 0,
        impatient = 0, givenUp = 0, fumbles = 0, so2rCalls = 0;
    double runSeconds = 0;
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < runs; ++i) {
        ContestRunOptions o;
        o.dataFolder = KESTRIX_DATA_DIR;
        o.seed = firstSeed + static_cast<uint32_t>(i);
        // Style cycles through every contest; the second radio flips every kContestCount runs and
        // ESM every 2 * kContestCount runs, so 4 * kContestCount runs cover each contest in all
        // four combinations (run kContestCount + 2: contest 2, second radio on, ESM off).
        o.setup.Style = i % kContestCount;
        o.setup.Duration = minutes - 1;
        // The caller count cycles 0 to 7 independently of the contest cycle.
        o.setup.Contestants = i % 8;
        o.setup.SO2REnabled = (i / kContestCount) % 2;
        o.setup.ESM = o.setup.ESMJump = (i / (2 * kContestCount)) % 2;
        o.setup.QRM = o.setup.DQRM = 1;
        // Effects and signal strength are on for every third run only, and the number style cycles
        // through 0, 1 and 2.
        o.setup.Effects = o.setup.SignalStrength = i % 3 == 0;
        o.setup.Numbers = i % 3;
        // ESM runs drive the operator through Enter alone; the others press the function keys.
        o.bot.mode = o.setup.ESM ? BotMode::EnterOnly : BotMode::Keys;
        // Accuracy spans 80 to 100: run 0 gives 80, run 1 gives 87, run 2 gives 94 and run 3 gives
        // 80 + 21 % 21 = 80 again.
        o.bot.accuracy = 80 + (i * 7) % 21;
        VirtualSoundDevice device;
        VirtualTimelineDevice timeline(device);
        const ContestRunResult r = PlayContest(timeline, o);
        int runRight = 0;
        for (const std::string& line : r.log) {
            // A logged line counts as right unless it holds a '*' or the word "Unrecognised".
            const bool ok = line.find('*') == std::string::npos &&
                            line.find("Unrecognised") == std::string::npos;
            // Log lines starting with "S" are the second radio's contacts, tallied apart and also
            // included in the run's total.
            if (line.starts_with("S")) {
                ++so2rLogged;
                so2rRight += ok;
            }
            runRight += ok;
        }
        std::printf(
            "%3d %-17s seed %u so2r %d esm %d acc %3d: %3zu logged, %3d right, %s%s\n", i,
            std::string(ContestCatalogue()[static_cast<size_t>(o.setup.Style)].DisplayName).c_str(),
            o.seed, o.setup.SO2REnabled, o.setup.ESM, o.bot.accuracy, r.log.size(), runRight,
            r.scoreLine.c_str(), r.violations.empty() && r.error.empty() ? "" : "  FAILED");
        for (const std::string& v : r.violations) std::printf("      %s\n", v.c_str());
        if (!r.error.empty()) std::printf("      %s\n", r.error.c_str());
        // This counts failed runs, not violations, so one run with several violations adds one.
        failed += !r.violations.empty() || !r.error.empty();
        logged += static_cast<int>(r.log.size());
        right += runRight;
        repeatDue += r.repeatDue;
        heldBack += r.heldBack;
        // The stack depth is the deepest over all runs, while the other figures are sums.
        maxStack = std::max(maxStack, r.maxStack);
        mistakes += r.bot.mistakes;
        asks += r.bot.callAsks + r.bot.numberAsks;
        fragments += r.bot.fragments;
        corrections += r.bot.corrections;
        impatient += r.bot.impatient;
        so2rCalls += r.bot.so2rCalls;
        givenUp += r.bot.givenUp;
        fumbles += r.bot.fumbles;
        runSeconds += static_cast<double>(r.frames) / kSampleRate;
        // Flushing after each run lets progress show line by line when the output goes to a pipe
        // or file.
        std::fflush(stdout);
    }
    // std::clock measures the process's CPU time, so the final ratio is seconds of simulated run
    // per CPU second.
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf(
        "\n%d runs, %d with broken invariants; %d contacts logged, %d right "
        "(second radio %d, %d right); %d repeat requests by stations, %d keys held "
        "back, deepest stack %d; operator: %d mistakes, %d CL?/NR?, %d partial calls, "
        "%d calls corrected from a \"de\" reply, %d keys while stations called, %d contacts "
        "given up, %d fumbled keys, %d calls on the second radio\n%.0f s of runs in %.1f s of "
        "CPU: %.0f x real time\n",
        runs, failed, logged, right, so2rLogged, so2rRight, repeatDue, heldBack, maxStack, mistakes,
        asks, fragments, corrections, impatient, givenUp, fumbles, so2rCalls, runSeconds, cpu,
        runSeconds / cpu);
    // The exit status is 1 when any run broke an invariant or reported an error.
    return failed == 0 ? 0 : 1;
}
