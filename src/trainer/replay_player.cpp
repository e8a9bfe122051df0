/*
 * Plays a recorded contest run again and collects the log and score line it produces. PlayReplay
 * rebuilds a settings store and a ContestRig from the record, warns about changed data files, and
 * restores the callsign pool, carried state and station record. It then drives the run loop one
 * input at a time. For each input it first advances the rig to that input's frame and sets the
 * view's entry fields and focus to what they were when the input was made.
 */
#include "trainer/replay_player.h"

#include "platform/settings_store.h"
#include "trainer/contest_harness.h"

namespace kestrix {

namespace {

// The run loop reads the entry fields and focus from the view, so each input sees the fields the
// operator saw.
void ShowInView(const ReplayInput& input, HeadlessRunView& view) {
    view.entries = input.entries;
    view.focus = input.focus;
}

}  // namespace

ReplayResult PlayReplay(TimelineDevice& device, const ReplayRecord& record,
                        const std::string& dataFolder) {
    ReplayResult result;
    MemorySettingsStore store;
    // Store keys are "group/name" and are split at the last slash; a key with no slash is left
    // out.
    for (const auto& [key, value] : record.stationStore) {
        const size_t slash = key.rfind('/');
        if (slash != std::string::npos)
            store.Write(key.substr(0, slash), key.substr(slash + 1), value);
    }
    ContestRig rig(device, {dataFolder, record.clock.tickCount, record.clock, &store});
    if (!rig.Ok()) {
        result.error = rig.Error();
        return result;
    }
    // Only files found in the data folder are compared. Each one absent from the record or
    // differing from its stamp adds a warning, and playing goes on.
    for (const DataFileStamp& stamp : StampDataFolder(dataFolder)) {
        bool same = false, known = false;
        for (const DataFileStamp& recorded : record.data) {
            if (recorded.name != stamp.name) continue;
            known = true;
            same = recorded == stamp;
        }
        if (!same)
            result.warnings.push_back("\"" + stamp.name + "\" in the data folder " +
                                      (known ? "differs from" : "was not there with") +
                                      " the one the run was played with");
    }

    // A recorded callsign list is used as it is; ranges are applied only to a reference pool of
    // the recorded size.
    const std::optional<CallsignPool> pool = record.pool.Apply(*StationData().Pool);
    if (!pool) {
        result.error =
            "the callsign pool (Test.txt) of the data folder is not the one the run "
            "was played with";
        return result;
    }
    RunLoop& run = rig.Run();
    // Carried state and the station record are set before Start, so the run begins from the live
    // run's state.
    run.RestoreCarried({record.esmStage, record.dqrmCountdown, *pool});
    rig.Station() = record.station;

    const uint64_t start = rig.StartFrame();
    HeadlessRunView& view = rig.View();
    ShowInView(record.startView, view);
    // The lead in force at the start is set before Start; Lead inputs change it later.
    rig.Pump().SetLead(record.lead);
    run.Start(start, {record.setup, record.keys});
    for (const ReplayInput& input : record.inputs) {
        // Input frames count from the run's start frame. AdvanceTo plays the timeline up to that
        // frame before the input is given, so the input lands where it did live.
        const uint64_t frame = start + input.frame;
        rig.AdvanceTo(frame);
        ShowInView(input, view);
        switch (input.kind) {
            case ReplayInput::Kind::KeyDown:
                run.KeyDown(frame, input.key, input.alt);
                break;
            case ReplayInput::Kind::KeyPress:
                run.KeyPress(frame, input.character);
                break;
            case ReplayInput::Kind::Button:
                run.ButtonClick(frame, input.button);
                break;
            case ReplayInput::Kind::CallsignChange:
                run.CallsignEditChange(frame);
                break;
            case ReplayInput::Kind::Lead:
                rig.Pump().SetLead(input.lead);
                break;
            case ReplayInput::Kind::View:
                // A View input only changes the fields and focus, which ShowInView has already
                // done.
                break;
        }
    }
    // The stop frame also counts from start. The log and score line are taken from the view after
    // Stop.
    const uint64_t stop = start + record.stopFrame;
    rig.AdvanceTo(stop);
    run.Stop(stop, record.stoppedToSetupPage);
    result.log = view.log;
    result.scoreLine = view.scoreLine;
    return result;
}

}  // namespace kestrix
