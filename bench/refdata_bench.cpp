// Reference data figures: loading the shipped country file, start-up of the rosters and the
// callsign pool, and FindCountry per look-up through the index against the linear walk.
// Before timing anything it checks that both look-ups answer alike for the whole pool.
// Run by hand: build/release/bench/kestrix_refdata_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "refdata/country_file.h"
#include "refdata/data_folder.h"
#include "refdata/text.h"

namespace kestrix {
namespace {

const std::filesystem::path kBuiltData = KESTRIX_DATA_DIR;

// A writable copy of the built data folder, since the first start consumes a roster text.
struct ScratchFolder {
    ScratchFolder() : path(std::filesystem::temp_directory_path() / "kestrix-refdata-bench") {
        Reset();
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    void Reset() {
        std::filesystem::remove_all(path);
        FillDataFolder(kBuiltData, path);
    }
    std::filesystem::path path;
};

std::vector<std::string> LoadPool(const std::filesystem::path& folder) {
    std::vector<std::string> pool;
    ReadTextLines(folder / "Test.txt", pool);
    return pool;
}

CTYCheck& Countries() {
    static CTYCheck check = [] {
        ScopedNoticeCapture quiet;
        CTYCheck c;
        c.LoadCountryFile(kBuiltData.string(), "cty.dat");
        return c;
    }();
    return check;
}

const std::vector<std::string>& Pool() {
    static const std::vector<std::string> pool = LoadPool(kBuiltData);
    return pool;
}

void BM_LoadCountryFile(benchmark::State& state) {
    ScopedNoticeCapture quiet;
    size_t prefixes = 0;
    for (auto _ : state) {
        CTYCheck check;
        check.LoadCountryFile(kBuiltData.string(), "cty.dat");
        prefixes = check.PrefixList.size();
        benchmark::DoNotOptimize(check.Records.data());
    }
    state.counters["prefixes"] = static_cast<double>(prefixes);
}
BENCHMARK(BM_LoadCountryFile)->Unit(benchmark::kMillisecond);

// The first start reads every roster text and writes the caches; later starts read caches.
void BM_StartUpRostersAndPool(benchmark::State& state) {
    const bool first = state.range(0) == 1;
    ScopedNoticeCapture quiet;
    ScratchFolder folder;
    if (!first) TContestUtilities().LoadRosters(folder.path.string());
    int members = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            folder.Reset();
            state.ResumeTiming();
        }
        TContestUtilities utilities;
        utilities.LoadRosters(folder.path.string());
        const std::vector<std::string> pool = LoadPool(folder.path);
        members = utilities.CWOpsCount() + utilities.NAQCCCount() + utilities.SKCCCount() +
                  utilities.NAQPCount() + utilities.ARRLSSCount();
        benchmark::DoNotOptimize(pool.data());
    }
    state.counters["members"] = members;
    state.SetLabel(first ? "first start: texts, caches written" : "later start: caches");
}
BENCHMARK(BM_StartUpRostersAndPool)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

template <bool kLinear>
void BM_FindCountry(benchmark::State& state) {
    CTYCheck& check = Countries();
    const std::vector<std::string>& pool = Pool();
    size_t next = 0;
    for (auto _ : state) {
        const char* call = pool[next].c_str();
        benchmark::DoNotOptimize(kLinear ? check.FindCountryLinear(call) : check.FindCountry(call));
        if (++next == pool.size()) next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindCountry<false>)->Name("BM_FindCountry/index");
BENCHMARK(BM_FindCountry<true>)->Name("BM_FindCountry/linear_walk");

// Prints how many times faster the index is than the walk, after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.benchmark_name() == "BM_FindCountry/index") index_ = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BM_FindCountry/linear_walk") {
                walk_ = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        if (index_ > 0 && walk_ > 0) {
            std::printf("FindCountry: index %.0f ns, linear walk %.0f ns per look-up: %.0fx faster\n",
                        index_, walk_, walk_ / index_);
        }
        ConsoleReporter::Finalize();
    }

private:
    double index_ = 0, walk_ = 0;
};

// Outside the timed part: both look-ups give the same record for every callsign of the pool.
bool IndexAgreesWithTheWalk() {
    CTYCheck& check = Countries();
    size_t found = 0, differ = 0;
    for (const std::string& call : Pool()) {
        const CTYRecord* record = check.FindCountry(call);
        if (record != check.FindCountryLinear(call.c_str())) {
            if (++differ <= 10) std::printf("differ: %s\n", call.c_str());
        }
        found += record != nullptr;
    }
    std::printf("%zu records, %zu prefixes; pool of %zu callsigns, %zu found; index and walk "
                "differ on %zu\n",
                check.Records.size(), check.PrefixList.size(), Pool().size(), found, differ);
    return differ == 0 && !Pool().empty();
}

}  // namespace
}  // namespace kestrix

int main(int argc, char** argv) {
    if (!kestrix::IndexAgreesWithTheWalk()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kestrix::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
