#include "trainer/drill_voice.h"

namespace kestrix {

DrillVoice::DrillVoice(TCWSender& sender) : sender_(sender) {
    sender_.MorseSent = [this](TCWSender&) { MorseSent(); };
}

DrillVoice::~DrillVoice() {
    sender_.MorseSent = nullptr;
}

void DrillVoice::PlayFirst(const std::string& item, int wpm, int pitchHz) {
    Play(item, wpm, pitchHz);
}

void DrillVoice::PlayNext(const std::string& item, int wpm, int pitchHz) {
    if (!playedAfterAnswer_) {
        playedAfterAnswer_ = true;
        Play(item, wpm, pitchHz);
        return;
    }
    sender_.Stop();
    Play(" " + item, wpm, pitchHz);
}

void DrillVoice::Stop() {
    sender_.Stop();
    finished_ = false;
}

void DrillVoice::Play(const std::string& text, int wpm, int pitchHz) {
    sender_.Speed = wpm;
    sender_.SetPitch(pitchHz);
    finished_ = false;
    sender_.SetCodeString(text);
}

void DrillVoice::MorseSent() {
    // The report of an earlier item's end can arrive after a new item was given (its marked
    // piece was still queued when the page changed); while the sender still has text of the
    // new item it is not this item's end.
    if (sender_.TextToSend().empty()) finished_ = true;
}

}  // namespace kestrix
