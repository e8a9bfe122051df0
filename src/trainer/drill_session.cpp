/*
 * Runs a copying drill. Start resets counters and speed and plays the first item; each accepted
 * Enter scores the answer, adapts the speed, then draws and plays the next item through the
 * subclass's Begin, Draw, Copied and ResultLine.
 */
#include "trainer/drill_session.h"

#include <algorithm>

#include "refdata/text.h"

namespace kestrix {

void DrillSpeed::Reset(int startWpm) {
    start_ = current_ = startWpm;
    // A start of 20 gives a floor of 15; a start of 14 gives 12, the slowest.
    floor_ = std::max(startWpm - kFloorBelowStart, kSlowest);
}

void DrillSpeed::Right() {
    if (current_ < start_) ++current_;
}

void DrillSpeed::Wrong() {
    if (current_ > floor_) --current_;
}

std::string DrillScoreLine(int correct, int attempts) {
    // Three right of four give "3/4 (75%)"; zero attempts show 0%.
    return Printf("%d/%d (%d%%)", correct, attempts, attempts > 0 ? correct * 100 / attempts : 0);
}

DrillSession::DrillSession(DrillVoice& voice, DrillView& view, RandomNumber& random, int& attempts)
    : random_(random), voice_(voice), view_(view), attempts_(attempts) {}

DrillSession::~DrillSession() = default;

void DrillSession::Start(const SetupValues& setup) {
    Stop();
    view_.ClearResults();
    attempts_ = 1;
    correct_ = 0;
    view_.ShowScore("");
    view_.ClearEntry();
    view_.FocusEntry();
    speed_.Reset(setup.InitialWpm());
    pitchHz_ = setup.PitchHz();
    spreadHz_ = setup.BandwidthHz();
    Item item;
    // On failure running_ stays false, so Enter refuses every key.
    if (!Begin(setup) || !Draw(item)) return;
    expected_ = item.expected;
    voice_.PlayFirst(item.played, speed_.Current(), pitchHz_);
    running_ = true;
}

void DrillSession::Stop() {
    if (running_) voice_.Stop();
    running_ = false;
}

bool DrillSession::Enter(const std::string& entry) {
    if (!running_ || !voice_.Finished()) return false;
    const int number = attempts_;
    // Captured before the speed adapts, so the result line shows the speed the item was played at.
    const int playedWpm = speed_.Current();
    const bool right = Trim(entry) == Trim(expected_);
    if (right) {
        ++correct_;
        // Copied runs before the next Draw, which may replace the item it refers to.
        Copied();
        speed_.Right();
    } else {
        speed_.Wrong();
    }
    view_.AddResult(ResultLine(number, entry, right, playedWpm));
    // Scored before the next draw, which may stop on a notice.
    view_.ShowScore(DrillScoreLine(correct_, number));
    ++attempts_;

    // Anywhere from half the bandwidth below the operator's pitch to half above it.
    const int pitchHz = pitchHz_ + spreadHz_ / 2 - random_.Random(spreadHz_);
    view_.ClearEntry();
    Item item;
    if (Draw(item)) {
        expected_ = item.expected;
        voice_.PlayNext(item.played, speed_.Current(), pitchHz);
    } else {
        running_ = false;
    }
    view_.FocusEntry();
    return true;
}

}  // namespace kestrix
