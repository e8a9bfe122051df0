#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "trainer/bot_operator.h"
#include "trainer/frame_clock.h"
#include "trainer/frame_pump.h"
#include "trainer/headless_run_view.h"
#include "trainer/run_loop.h"
#include "trainer/sender_set.h"
#include "trainer/simulation_scope.h"
#include "trainer/timeline_device.h"

namespace kestrix {

// Everything a contest run needs without a window, wired as the window wires it: a
// simulation scope on a copy of the data folder, the fourteen voices on the device, the
// frame pump and a clock that reads the timeline (its tick count is the seed at the start),
// the run page as plain values, and the run loop.
class ContestRig {
public:
    struct Options {
        std::string dataFolder;
        uint32_t seed = 0;  // the shared random state at the start
        // What the clock reads at the rig's start frame plus origin->frame; none: the seed as
        // its tick count, at a fixed date and time.
        std::optional<FrameClock::Origin> origin;
        SettingsStore* store = nullptr;  // where the run loads the station parameters from
    };

    ContestRig(TimelineDevice& device, const std::string& dataFolder, uint32_t seed);
    ContestRig(TimelineDevice& device, const Options& options);
    ~ContestRig();

    bool Ok() const { return scope_.Ok(); }
    const std::string& Error() const { return scope_.Error(); }

    // Where the rig's timeline started, and the frame of the event handled last.
    uint64_t StartFrame() const { return start_; }
    uint64_t Now() const { return pump_.EventFrame(); }
    // Mixes on and hands out every completion and tick up to `frame`, calling `afterEvent`
    // after each moment of the timeline that had events.
    void AdvanceTo(uint64_t frame, const std::function<void()>& afterEvent = {});

    SimulationScope& Scope() { return scope_; }
    SenderSet& Senders() { return senders_; }
    HeadlessRunView& View() { return view_; }
    StationSettings& Station() { return station_; }
    RunLoop& Run() { return run_; }
    FramePump& Pump() { return pump_; }

private:
    TimelineDevice& device_;
    uint64_t start_;
    FramePump pump_;
    FrameClock clock_;
    SimulationScope scope_;
    SenderSet senders_;
    HeadlessRunView view_;
    StationSettings station_;
    RunLoop run_;
};

// One whole contest played by the headless operator.
struct ContestRunOptions {
    SetupValues setup;  // the contest (Style), duration, stations, ESM, SO2R, QRM, DQRM...
    BotOptions bot;
    uint32_t seed = 1;
    std::string dataFolder;
};

// A message handed to a voice, as the operator heard it.
struct HeardMessage {
    uint64_t frame;
    std::string voice;  // the sender's name
    std::string text;
};

struct ContestRunResult {
    std::string error;  // set when the run could not be played
    std::vector<std::string> log;
    std::string scoreLine;
    std::vector<std::string> violations;  // broken invariants, the first few with their frame
    std::vector<std::string> notices;     // message boxes
    std::vector<HeardMessage> heard;      // Helper1's and the station voices' messages
    BotStats bot;
    int repeatDue = 0;  // contacts that went through the "nr?" request
    int heldBack = 0;   // operator messages held back while stations sent
    int maxStack = 0;
    uint64_t frames = 0;  // timeline length from the start to the stop
};

// Plays a contest run from start to its end and a little after, checking after every event
// that the masks agree with the voices that are sending, the stack stays within 16 entries,
// no state is stuck, the log and the score line agree with the counters and the score
// formula, the clock ends the run at its length and nothing moves after it.
ContestRunResult PlayContest(TimelineDevice& device, const ContestRunOptions& options);

}  // namespace kestrix
