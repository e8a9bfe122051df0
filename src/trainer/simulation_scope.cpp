/*
 * Swaps the program's shared state for a fresh one while a simulation runs and puts it back
 * afterwards. The constructor saves each shared value and installs a clock, the seed and empty
 * tone phases. It then copies the data folder into a scratch folder and loads the rosters and
 * station data from that copy. CopyData leaves its reason in error_ on failure, and the data then
 * stays empty. The destructor restores the saved values and deletes the copy.
 */
#include "trainer/simulation_scope.h"

#include <random>
#include <system_error>

#include "refdata/data_folder.h"
#include "refdata/text.h"
#include "sim/random_number.h"

namespace kestrix {

namespace fs = std::filesystem;

namespace {

bool HasFile(const fs::path& folder, const char* name) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path read as "no file" instead of
    // throwing.
    return fs::is_regular_file(folder / name, ec);
}

// A new folder under the system's temporary folder; empty when none could be made.
fs::path MakeScratchFolder() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    std::random_device entropy;
    // create_directory returns false without an error when the name already exists, so up to 100
    // name clashes are retried with fresh random names. A real error gives up at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / Printf("kestrix-sim-%08x", entropy());
        if (fs::create_directory(candidate, ec)) return candidate;
        if (ec) return {};
    }
    return {};
}

}  // namespace

SimulationScope::SimulationScope(const Options& options)
    : notices_(options.captureNotices ? std::make_unique<ScopedNoticeCapture>() : nullptr),
      previousClock_(&DefaultClock()),
      previousRandomState_(RandomNumber::State()),
      previousPhases_(SharedPhases()),
      previousRosters_(std::move(ContestUtilities())) {
    previousStationData_.Countries = std::move(StationData().Countries);
    previousStationData_.Pool = std::move(StationData().Pool);
    // The moved-from rosters are replaced by an empty value, so the simulation never sees a
    // half-moved object.
    ContestUtilities() = TContestUtilities{};

    Clock* clock = options.clock;
    if (!clock) {
        // The scope owns this clock, and ownClock_ is destroyed only after the destructor body has
        // put the previous clock back.
        ownClock_ = std::make_unique<VirtualClock>(options.seed);
        clock = ownClock_.get();
    }
    SetDefaultClock(clock);
    RandomNumber::Seed(options.seed);
    SharedPhases() = {};

    // Rosters and station data are loaded only from the copy, never from the source folder.
    if (CopyData(options.dataFolder)) {
        ContestUtilities().LoadRosters(folder_.string());
        EnsureStationData();
    }
}

SimulationScope::~SimulationScope() {
    StationData().Countries = std::move(previousStationData_.Countries);
    StationData().Pool = std::move(previousStationData_.Pool);
    ContestUtilities() = std::move(previousRosters_);
    SharedPhases() = previousPhases_;
    RandomNumber::SetState(previousRandomState_);
    SetDefaultClock(previousClock_);
    std::error_code ec;
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

bool SimulationScope::CopyData(const std::string& source) {
    if (!HasFile(source, "cty.dat") || !HasFile(source, "Test.txt")) {
        error_ = "no cty.dat and Test.txt in the data folder \"" + source + "\"";
        return false;
    }
    folder_ = MakeScratchFolder();
    if (folder_.empty()) {
        error_ = "cannot make a working folder in the temporary folder";
        return false;
    }
    FillDataFolder(source, folder_);
    // Success is judged by finding the two required files in the copy.
    if (!HasFile(folder_, "cty.dat") || !HasFile(folder_, "Test.txt")) {
        error_ = "cannot copy the data folder \"" + source + "\"";
        return false;
    }
    return true;
}

}  // namespace kestrix
