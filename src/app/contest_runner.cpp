/*
 * Drives one contest run from the window. Start records a header and starts RunLoop at a frame
 * taken from the window timeline. Each key, button click and callsign edit is stamped with the
 * timeline's frame and handed to the recorder first, then to the run. Stop ends both, adds the
 * mixer's sound counters for the run and writes the replay record into the replay folder. Every
 * input goes through a WindowTimeline::Input scope, which supplies the frame and says whether the
 * input is accepted and in order; the constructor's timeline hooks are cleared in the destructor.
 */
#include "app/contest_runner.h"

#include <QDateTime>
#include <QKeyEvent>
#include <system_error>
#include <utility>

#include "app/operator_key.h"
#include "app/run_page.h"
#include "app/window_timeline.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "refdata/text.h"
#include "sim/field_day_values.h"
#include "trainer/callers_check.h"
#include "trainer/sender_set.h"

namespace kestrix {

namespace {

// Field Day settings copied into the record's station store under "group/key" names, each only
// when the store holds a value for it.
const char* const kFieldDayKeys[] = {"Class", "Section", "Report"};

// "2024-05-01_183012_ARRL_FD.replay": when the run ended, and its contest.
std::string ReplayFileName(const std::string& contest, int attempt) {
    std::string name = QDateTime::currentDateTime().toString("yyyy-MM-dd_HHmmss_").toStdString();
    // Spaces and slashes become underscores, so a contest named "A B/C" gives "A_B_C" and never
    // adds a folder level.
    for (char c : contest) name += (c == ' ' || c == '/') ? '_' : c;
    // Attempt 0 gets no suffix, attempt 1 gets "-2", attempt 2 gets "-3".
    if (attempt > 0) name += Printf("-%d", attempt + 1);
    return name + ".replay";
}

}  // namespace

ContestRunner::ContestRunner(const Environment& environment)
    : env_(environment),
      recorder_(*env_.page),
      run_(std::make_unique<RunLoop>(*env_.senders, env_.timeline->Pump(), recorder_, *env_.station,
                                     env_.settings)) {
    // Lets the recorder note edits to the operator's fields at the pump's event frame before the
    // timeline handles its events.
    env_.timeline->SetBeforeEvents(
        [this] { recorder_.NoteOperatorEdits(env_.timeline->Pump().EventFrame()); });
    env_.timeline->SetOnLeadChange([this](uint64_t frame, uint32_t lead) {
        recorder_.LeadChange(frame, lead);
    });
    connect(env_.page, &RunPage::ButtonClicked, this, &ContestRunner::ButtonClicked);
    connect(env_.page, &RunPage::CallsignEdited, this, &ContestRunner::CallsignEdited);
}

// The hooks capture this, so they are cleared before the runner goes, while the timeline may still
// call them.
ContestRunner::~ContestRunner() {
    env_.timeline->SetBeforeEvents(nullptr);
    env_.timeline->SetOnLeadChange(nullptr);
}

void ContestRunner::Start(const RunSetup& setup, const std::string& contestName) {
    // The data is read and stamped before the run's frame is taken: with a lead of sound of
    // a few tens of milliseconds, the run's first sound must not wait behind file reading.
    // Nothing the header holds changes while no run is going.
    EnsureStationData();
    ReplayRecord header = RecordHeader(setup, contestName);
    {
        WindowTimeline::Input input(*env_.timeline);
        AudioMixer& mixer = env_.timeline->Mixer();
        // Counter values at the start, so Stop can record only what this run added.
        lateFramesAtStart_ = mixer.LateFrames();
        underrunFramesAtStart_ = mixer.UnderrunFrames();
        deviceUnderflowsAtStart_ = mixer.DeviceUnderflows();
        // The recorder begins at the same frame the run starts at, so the record's inputs line up
        // with the run's frames.
        recorder_.Begin(input.Frame(), std::move(header));
        run_->Start(input.Frame(), setup);
    }
    // Before the operator calls into silence; and after the input, whose timeline a message
    // box would hold up.
    const std::string why = NoCallersReason(contestName);
    // An empty reason means stations can call; otherwise the warning appears after the input scope
    // has closed.
    if (!why.empty()) ShowMessage(why, "Run Contest", NoticeKind::Warning);
}

ReplayRecord ContestRunner::RecordHeader(const RunSetup& setup, const std::string& contestName) {
    ReplayRecord r;
    r.program = "Kestrix " KESTRIX_VERSION;
    r.contest = contestName;
    r.dataFolder = env_.dataFolder.string();
    r.data = StampDataFolder(env_.dataFolder);
    r.clock = env_.timeline->Clock().GetOrigin();
    r.lead = env_.timeline->Pump().Lead();
    r.setup = setup.values;
    r.keys = setup.keys;
    for (const char* key : kFieldDayKeys)
        if (auto value = env_.settings->Read(kFieldDayGroup, key))
            r.stationStore[std::string(kFieldDayGroup) + "/" + key] = *value;
    // What the run inherits; the pool is described against the data folder's own.
    r.esmStage = run_->EsmStage();
    r.dqrmCountdown = run_->DqrmCountdown();
    // The data folder's pool file is loaded on the first header only and kept, so every later
    // header is compared against the same copy.
    if (!freshPool_) freshPool_ = LoadCallsignPool(env_.dataFolder / "Test.txt");
    r.pool = PoolSelection::Of(*StationData().Pool, *freshPool_);
    r.station = *env_.station;
    return r;
}

// The run stops even when nothing is being recorded; the counters and the file only follow a
// recording.
void ContestRunner::Stop(bool toSetupPage) {
    WindowTimeline::Input input(*env_.timeline);
    run_->Stop(input.Frame(), toSetupPage);
    if (!recorder_.Recording()) return;
    lastRecord_ = recorder_.End(input.Frame(), toSetupPage);
    AudioMixer& mixer = env_.timeline->Mixer();
    // A count of 120 late frames at the start and 150 now records 30 for this run.
    lastRecord_.lateFrames = mixer.LateFrames() - lateFramesAtStart_;
    lastRecord_.underrunFrames = mixer.UnderrunFrames() - underrunFramesAtStart_;
    lastRecord_.deviceUnderflows = mixer.DeviceUnderflows() - deviceUnderflowsAtStart_;
    // Logged only when the sound ran late, the output underflowed or an input came out of step.
    if (lastRecord_.lateFrames > 0 || lastRecord_.deviceUnderflows > 0 ||
        lastRecord_.inputsOutOfOrder > 0)
        DebugOutput(Printf("The run's sound: %llu late frames, %llu underflows of the sound "
                           "output, %d inputs out of step",
                           static_cast<unsigned long long>(lastRecord_.lateFrames),
                           static_cast<unsigned long long>(lastRecord_.deviceUnderflows),
                           lastRecord_.inputsOutOfOrder));
    WriteRecord();
}

void ContestRunner::WriteRecord() {
    lastReplayFile_.clear();
    std::error_code ec;
    std::filesystem::create_directories(env_.replayFolder, ec);
    // Up to 100 names; a name already taken moves on to the next suffix, but a failed write ends
    // the search.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path file =
            env_.replayFolder / ReplayFileName(lastRecord_.contest, attempt);
        if (std::filesystem::exists(file, ec)) continue;
        if (WriteFileAtomically(file, WriteReplay(lastRecord_))) lastReplayFile_ = file;
        break;
    }
    // lastReplayFile_ stays empty when all 100 names are taken or the write failed.
    if (lastReplayFile_.empty())
        DebugOutput("Cannot write the run's replay record in " + env_.replayFolder.string());
    else
        DebugOutput("Replay record of the run: " + lastReplayFile_.string());
}

bool ContestRunner::KeyPressed(const QKeyEvent& event) {
    // The key is converted before the input scope opens; the recorder sees each key before the run
    // does, so the record holds them in the order the run received them.
    const OperatorKey key = OperatorKeyOf(event);
    WindowTimeline::Input input(*env_.timeline);
    // Only a message box's own event loop can bring a key here now; it is not the run's.
    if (!input.Accepted()) return true;
    const uint64_t frame = input.Frame();
    recorder_.KeyDown(frame, key.code, key.alt);
    bool consumed = run_->KeyDown(frame, key.code, key.alt);
    if (key.character) {
        recorder_.KeyPress(frame, *key.character);
        // A character counts as consumed when RunLoop::KeyPress returns false, and the key is
        // consumed if either step says so.
        consumed |= !run_->KeyPress(frame, *key.character);
    }
    NoteOutOfStep(input);
    return consumed;
}

void ContestRunner::NoteOutOfStep(const WindowTimeline::Input& input) {
    // One out-of-step input is counted when the scope reports the input arrived out of order or
    // was overtaken.
    if (!input.InOrder() || input.Overtaken()) recorder_.InputOutOfOrder();
}

void ContestRunner::ButtonClicked(int button) {
    WindowTimeline::Input input(*env_.timeline);
    // Unlike a key, a click or edit that isn't accepted is dropped without telling the caller.
    if (!input.Accepted()) return;
    recorder_.ButtonClick(input.Frame(), button);
    run_->ButtonClick(input.Frame(), button);
    NoteOutOfStep(input);
}

void ContestRunner::CallsignEdited() {
    WindowTimeline::Input input(*env_.timeline);
    if (!input.Accepted()) return;
    recorder_.CallsignEditChange(input.Frame());
    run_->CallsignEditChange(input.Frame());
    NoteOutOfStep(input);
}

}  // namespace kestrix
