#include "render/qrm_mode.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "audio/cw_morse_code.h"
#include "audio/cw_sender.h"
#include "platform/clock.h"
#include "refdata/contest_utilities.h"
#include "refdata/data_folder.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"
#include "sim/contest_factory.h"

namespace kestrix {

namespace fs = std::filesystem;

namespace {

// A new folder under the system's temporary folder, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        std::random_device entropy;
        for (int attempt = 0; attempt < 100 && path_.empty() && !ec; ++attempt) {
            const fs::path candidate = base / Printf("kestrix-render-%08x", entropy());
            if (fs::create_directory(candidate, ec)) path_ = candidate;
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Installs a clock as the program's default for as long as it lives.
class DefaultClockScope {
public:
    explicit DefaultClockScope(Clock& clock) : previous_(&DefaultClock()) {
        SetDefaultClock(&clock);
    }
    ~DefaultClockScope() { SetDefaultClock(previous_); }
    DefaultClockScope(const DefaultClockScope&) = delete;
    DefaultClockScope& operator=(const DefaultClockScope&) = delete;

private:
    Clock* previous_;
};

bool HasFile(const fs::path& folder, const char* name) {
    std::error_code ec;
    return fs::is_regular_file(folder / name, ec);
}

}  // namespace

bool RenderQRM(const RenderOptions& options, RenderDriver& driver, std::string* error) {
    const fs::path source(options.dataFolder);
    if (!HasFile(source, "cty.dat") || !HasFile(source, "Test.txt")) {
        *error = "no cty.dat and Test.txt in the data folder \"" + options.dataFolder + "\"";
        return false;
    }
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        *error = "cannot make a working folder in the temporary folder";
        return false;
    }
    FillDataFolder(source, scratch.Path());
    if (!HasFile(scratch.Path(), "cty.dat") || !HasFile(scratch.Path(), "Test.txt")) {
        *error = "cannot copy the data folder \"" + options.dataFolder + "\"";
        return false;
    }

    // Every reseed from the clock and the shared draw itself start from the seed, and the
    // tone phases that senders share from 0, as in a program run of its own.
    const uint32_t seed = options.seed.value_or(0);
    VirtualClock clock(seed);
    DefaultClockScope useClock(clock);
    RandomNumber::Seed(seed);
    SharedPhases() = {};

    // The country file and the pool of this folder, not of an earlier render.
    ResetStationData();
    ContestUtilities().LoadRosters(scratch.Path().string());

    TCWSender sender(driver.Device());
    sender.EnableLeft = sender.EnableRight = true;
    RunParameters parameters;
    parameters.SecondVoice = &sender;
    // The station starts its generator; destroying it stops and closes the sender.
    driver.BeginEvent();
    std::unique_ptr<TTrainerContest> station =
        CreateTrainerContest(options.contestClass, &parameters);
    driver.RunUntil([] { return false; }, options.seconds);
    station.reset();
    return true;
}

}  // namespace kestrix
