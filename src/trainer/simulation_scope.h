#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/cw_morse_code.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "refdata/contest_utilities.h"
#include "sim/callsign_pool.h"

namespace kestrix {

// Everything a simulation shares with the rest of the program, set up for one simulation and
// put back afterwards: the default clock, where notices go, the shared random state, the
// rosters and the data folder they came from, the country file and callsign pool of the
// stations, and the tone phases the senders share. Many runs in one process (tests, a soak)
// then do not depend on their order. The simulation works on a temporary copy of the data
// folder, because loading the rosters writes caches and the Field Day rules write a file.
class SimulationScope {
public:
    struct Options {
        std::string dataFolder;      // the data to copy: cty.dat, Test.txt and the rosters
        uint32_t seed = 0;           // the shared random state
        Clock* clock = nullptr;      // installed as the default clock; none: a virtual clock
                                     // whose tick count starts at the seed
        bool captureNotices = true;  // else notices go where they went before
    };

    explicit SimulationScope(const Options& options);
    ~SimulationScope();
    SimulationScope(const SimulationScope&) = delete;
    SimulationScope& operator=(const SimulationScope&) = delete;

    // False, with the reason, when the data folder could not be copied or lacks cty.dat or
    // Test.txt; the scope then holds empty data and still puts everything back.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::filesystem::path& WorkingFolder() const { return folder_; }

    // The notices and debug lines of the simulation, when they are captured.
    const ScopedNoticeCapture* Notices() const { return notices_.get(); }

private:
    bool CopyData(const std::string& source);

    std::unique_ptr<ScopedNoticeCapture> notices_;
    std::unique_ptr<VirtualClock> ownClock_;
    Clock* previousClock_;
    uint32_t previousRandomState_;
    CWSharedPhases previousPhases_;
    TContestUtilities previousRosters_;
    SharedStationData previousStationData_;
    std::filesystem::path folder_;
    std::string error_;
};

}  // namespace kestrix
