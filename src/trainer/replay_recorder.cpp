/*
 * Sits between the run loop and the page as a RunView, passing every call on to the page while,
 * between Begin and End, it builds a ReplayRecord of the run. Each operator input becomes a
 * ReplayInput stamped with its frame counted from the run's start, carrying the page's fields and
 * focus as they are. entries_ and focus_ follow each recorded input and each change the run makes
 * itself, so NoteOperatorEdits can tell the operator's edits from the run's. End hands the record
 * over by move.
 */
#include "trainer/replay_recorder.h"

#include <algorithm>
#include <utility>

namespace kestrix {

void ReplayRecorder::Begin(uint64_t frame, ReplayRecord record) {
    record_ = std::move(record);
    record_.startFrame = frame;
    // The clock's frame moves onto the run's timeline: a clock at live frame 50000, for a run
    // begun at frame 48000, is stored as 2000.
    record_.clock.frame -= static_cast<int64_t>(frame);
    record_.inputs.clear();
    record_.log.clear();
    record_.scoreLine.clear();
    start_ = frame;
    recording_ = true;
    // The run starts from the page as it is, and so does its replay.
    record_.startView = Seen(ReplayInput::Kind::View, frame);
    entries_ = record_.startView.entries;
    focus_ = record_.startView.focus;
}

void ReplayRecorder::NoteOperatorEdits(uint64_t frame) {
    if (!recording_) return;
    // A difference from entries_ and focus_ can only be the operator's, since the run's own
    // changes are written into them as it makes them; one View input holds the whole page, however
    // many fields changed.
    bool changed = page_.FocusedField() != focus_;
    for (int i = 0; i < kEntryFieldCount && !changed; ++i)
        changed = page_.EntryText(i) != entries_[static_cast<size_t>(i)];
    if (!changed) return;
    record_.inputs.push_back(Seen(ReplayInput::Kind::View, frame));
    entries_ = record_.inputs.back().entries;
    focus_ = record_.inputs.back().focus;
}

void ReplayRecorder::KeyDown(uint64_t frame, KeyCode key, bool alt) {
    ReplayInput input = Seen(ReplayInput::Kind::KeyDown, frame);
    input.key = key;
    input.alt = alt;
    Add(std::move(input));
}

void ReplayRecorder::KeyPress(uint64_t frame, TypedChar character) {
    ReplayInput input = Seen(ReplayInput::Kind::KeyPress, frame);
    input.character = character;
    Add(std::move(input));
}

void ReplayRecorder::ButtonClick(uint64_t frame, int button) {
    ReplayInput input = Seen(ReplayInput::Kind::Button, frame);
    input.button = button;
    Add(std::move(input));
}

void ReplayRecorder::CallsignEditChange(uint64_t frame) {
    Add(Seen(ReplayInput::Kind::CallsignChange, frame));
}

void ReplayRecorder::LeadChange(uint64_t frame, uint32_t lead) {
    ReplayInput input = Seen(ReplayInput::Kind::Lead, frame);
    input.lead = lead;
    Add(std::move(input));
}

// Inputs outside a recording are dropped; a recorded one becomes the baseline for
// NoteOperatorEdits, as a replay restores the fields and focus it carries.
void ReplayRecorder::Add(ReplayInput input) {
    if (!recording_) return;
    entries_ = input.entries;
    focus_ = input.focus;
    record_.inputs.push_back(std::move(input));
}

ReplayInput ReplayRecorder::Seen(ReplayInput::Kind kind, uint64_t frame) const {
    ReplayInput input;
    input.kind = kind;
    input.frame = RunFrame(frame);
    // Frames only go forward in a record, as they do on the timeline.
    if (!record_.inputs.empty() && input.frame < record_.inputs.back().frame)
        input.frame = record_.inputs.back().frame;
    input.focus = page_.FocusedField();
    for (int i = 0; i < kEntryFieldCount; ++i)
        input.entries[static_cast<size_t>(i)] = page_.EntryText(i);
    return input;
}

ReplayRecord ReplayRecorder::End(uint64_t frame, bool toSetupPage) {
    // Unless the first CQ came very late, the run is over long before the limit, and what
    // follows (the page left open on the finished run) changes nothing; cut there, the
    // record stays within what a reader takes.
    std::vector<ReplayInput>& inputs = record_.inputs;
    while (!inputs.empty() && inputs.back().frame > ReplayLimits::kRunFrames) inputs.pop_back();
    // The stop frame is capped like the inputs, yet never before the last input kept, so a replay
    // handles every input before it stops.
    record_.stopFrame = std::min(RunFrame(frame), ReplayLimits::kRunFrames);
    if (!inputs.empty() && record_.stopFrame < inputs.back().frame)
        record_.stopFrame = inputs.back().frame;
    record_.stoppedToSetupPage = toSetupPage;
    recording_ = false;
    return std::move(record_);
}

void ReplayRecorder::SetEntryText(int field, const std::string& text) {
    // The run's own text becomes the baseline, so NoteOperatorEdits does not log it as the
    // operator's; an index outside the fields still goes on to the page.
    if (field >= 0 && field < kEntryFieldCount) entries_[static_cast<size_t>(field)] = text;
    page_.SetEntryText(field, text);
}

void ReplayRecorder::FocusEntryField(int field) {
    focus_ = field;
    page_.FocusEntryField(field);
}

void ReplayRecorder::AppendLogLine(const std::string& line) {
    // The log and score line reach the record only while recording, so what the page shows after
    // End stays out of the returned record.
    if (recording_) record_.log.push_back(line);
    page_.AppendLogLine(line);
}

void ReplayRecorder::ClearLog() {
    if (recording_) record_.log.clear();
    page_.ClearLog();
}

void ReplayRecorder::SetScoreLine(const std::string& text) {
    if (recording_) record_.scoreLine = text;
    page_.SetScoreLine(text);
}

}  // namespace kestrix
