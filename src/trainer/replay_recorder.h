#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "trainer/replay_record.h"
#include "trainer/run_view.h"

namespace kestrix {

// Writes down a contest run as the window plays it. It stands between the run loop and the
// window's page: the run loop sees it as its view, and everything goes on to the page. So it
// knows what the run itself put into the entry fields and where it put the focus; any other
// change of them was the operator's (typing, the mouse) and goes into the record.
class ReplayRecorder final : public RunView {
public:
    explicit ReplayRecorder(RunView& page) : page_(page) {}

    // A run starts at `frame` of the live timeline, from what `record` holds: the clock (its
    // frame on the live timeline), setup, key table, inherited state, station record and data.
    void Begin(uint64_t frame, ReplayRecord record);
    bool Recording() const { return recording_; }
    // Notes the operator's changes of the entry fields and the focus since the last look, at
    // `frame`: the frame of the last event handled, as no later one has seen them yet.
    void NoteOperatorEdits(uint64_t frame);
    // The inputs of the operator at `frame`, with the fields and focus as they are.
    void KeyDown(uint64_t frame, KeyCode key, bool alt);
    void KeyPress(uint64_t frame, TypedChar character);
    void ButtonClick(uint64_t frame, int button);
    void CallsignEditChange(uint64_t frame);
    // The live timeline's lead changed at `frame`, which moves where later sound starts.
    void LeadChange(uint64_t frame, uint32_t lead);
    // An input the live sound did not leave in its place on the timeline (it came before a
    // completion that lies before it, or the sound thread ran on past what it took back).
    void InputOutOfOrder() { ++record_.inputsOutOfOrder; }
    // The run stopped at `frame`: the record, with the live run's log and score line; its
    // timeline is cut at the longest run (ReplayLimits).
    ReplayRecord End(uint64_t frame, bool toSetupPage);

    // ---- RunView, passed on to the page.
    std::string EntryText(int field) const override { return page_.EntryText(field); }
    void SetEntryText(int field, const std::string& text) override;
    void ShowEntryField(int field, bool visible, const std::string& caption) override {
        page_.ShowEntryField(field, visible, caption);
    }
    int FocusedField() const override { return page_.FocusedField(); }
    void FocusEntryField(int field) override;
    void SetHint(const std::string& text) override { page_.SetHint(text); }
    void AppendLogLine(const std::string& line) override;
    void ClearLog() override;
    void ClearDrillLogs() override { page_.ClearDrillLogs(); }
    void SetScoreLine(const std::string& text) override;
    void SetClockText(const std::string& text) override { page_.SetClockText(text); }
    void ShowClock(bool visible) override { page_.ShowClock(visible); }
    void SetButtonCaption(int button, const std::string& caption) override {
        page_.SetButtonCaption(button, caption);
    }
    void ShowLeagueTableButton(const std::string& caption) override {
        page_.ShowLeagueTableButton(caption);
    }
    void HideLeagueTableButton() override { page_.HideLeagueTableButton(); }
    void BestScoreCompared(int bestScoreSlot, int score, bool higher) override {
        page_.BestScoreCompared(bestScoreSlot, score, higher);
    }

private:
    uint64_t RunFrame(uint64_t frame) const { return frame > start_ ? frame - start_ : 0; }
    // What the page shows now, as the next input's fields and focus.
    ReplayInput Seen(ReplayInput::Kind kind, uint64_t frame) const;
    void Add(ReplayInput input);

    RunView& page_;
    ReplayRecord record_;
    bool recording_ = false;
    uint64_t start_ = 0;
    // The fields and focus as a replay has them: as last noted, and as the run set them since.
    std::array<std::string, kEntryFieldCount> entries_;
    int focus_ = kOtherControl;
};

}  // namespace kestrix
