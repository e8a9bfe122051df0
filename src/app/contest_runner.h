#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "sim/callsign_pool.h"
#include "trainer/replay_recorder.h"
#include "app/window_timeline.h"
#include "trainer/run_loop.h"

class QKeyEvent;

namespace kestrix {

class RunPage;
class SenderSet;
class SettingsStore;
struct StationSettings;

// The contest run in the window: the run loop on the run page, fed with the operator's keys
// (the window sees every key first), the page's buttons and callsign edits, and the changes of
// page, each placed on the window's timeline. Every run is written down as it is played and
// leaves a record in the replay folder, from which kestrix-render plays it again.
class ContestRunner final : public QObject {
    Q_OBJECT

public:
    struct Environment {
        WindowTimeline* timeline = nullptr;
        SenderSet* senders = nullptr;
        RunPage* page = nullptr;
        StationSettings* station = nullptr;
        SettingsStore* settings = nullptr;
        std::filesystem::path dataFolder;    // the shared data the run reads
        std::filesystem::path replayFolder;  // where the records go
    };

    explicit ContestRunner(const Environment& environment);
    ~ContestRunner() override;

    // The run page became active: a fresh run with the setup and key table in force.
    void Start(const RunSetup& setup, const std::string& contestName);
    // Another page became active; the setup page also ends the pile-up (which outlives a
    // switch to a drill page). A run in progress is written down.
    void Stop(bool toSetupPage);

    // A key went down in the window while the run page is shown: true when it is consumed
    // (the run took it, or the character is not to be typed).
    bool KeyPressed(const QKeyEvent& event);

    RunLoop& Run() { return *run_; }
    // The record of the last run that ended, and where it was written (empty if it could not
    // be).
    const ReplayRecord& LastRecord() const { return lastRecord_; }
    const std::filesystem::path& LastReplayFile() const { return lastReplayFile_; }

private:
    // An input the live sound did not leave in its place on the timeline (see
    // WindowTimeline::Input): its replay may differ.
    void NoteOutOfStep(const WindowTimeline::Input& input);
    void ButtonClicked(int button);
    void CallsignEdited();
    ReplayRecord RecordHeader(const RunSetup& setup, const std::string& contestName);
    void WriteRecord();

    Environment env_;
    ReplayRecorder recorder_;
    std::unique_ptr<RunLoop> run_;
    std::optional<CallsignPool> freshPool_;  // the data folder's pool, as the records refer to it
    uint64_t lateFramesAtStart_ = 0;
    uint64_t underrunFramesAtStart_ = 0;
    uint64_t deviceUnderflowsAtStart_ = 0;
    ReplayRecord lastRecord_;
    std::filesystem::path lastReplayFile_;
};

}  // namespace kestrix
