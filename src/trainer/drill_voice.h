#pragma once

#include <string>

#include "audio/cw_sender.h"

namespace kestrix {

// The drill voice (CWSender2), shared by both drills for the whole program run: plays one item
// at a time and tells when the operator has heard it to its end.
class DrillVoice {
public:
    explicit DrillVoice(TCWSender& sender);
    ~DrillVoice();
    DrillVoice(const DrillVoice&) = delete;
    DrillVoice& operator=(const DrillVoice&) = delete;

    // The first item of a drill.
    void PlayFirst(const std::string& item, int wpm, int pitchHz);
    // An item after an answer. Every one but the first of the program run cuts off whatever
    // is still playing and starts with a word space.
    void PlayNext(const std::string& item, int wpm, int pitchHz);
    // Cuts off the item (the drill's page was left).
    void Stop();

    // The item given last has been played to its end.
    bool Finished() const { return finished_; }

private:
    void Play(const std::string& text, int wpm, int pitchHz);
    void MorseSent();

    TCWSender& sender_;
    bool finished_ = false;
    bool playedAfterAnswer_ = false;
};

}  // namespace kestrix
