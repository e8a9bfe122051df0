#include "render/qrm_mode.h"

#include "audio/cw_sender.h"
#include "sim/contest_factory.h"
#include "trainer/simulation_scope.h"

namespace kestrix {

bool RenderQRM(const RenderOptions& options, RenderDriver& driver, std::string* error) {
    // Every reseed from the clock and the shared draw itself start from the seed, and the
    // tone phases that senders share from 0, as in a program run of its own; the data is a
    // copy of the folder, with notices going where they went.
    SimulationScope scope({options.dataFolder, options.seed.value_or(0), nullptr, false});
    if (!scope.Ok()) {
        *error = scope.Error();
        return false;
    }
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
