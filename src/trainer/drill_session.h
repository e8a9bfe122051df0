#pragma once

#include <string>

#include "sim/random_number.h"
#include "trainer/drill_voice.h"
#include "trainer/setup_values.h"

namespace kestrix {

// What a drill shows: its page's entry field and result list, and the window's score line.
class DrillView {
public:
    virtual ~DrillView() = default;
    virtual void ClearEntry() = 0;
    virtual void FocusEntry() = 0;
    virtual void ClearResults() = 0;
    virtual void AddResult(const std::string& line) = 0;
    virtual void ShowScore(const std::string& line) = 0;  // an empty line clears it
};

// The speed of a drill's items: each mistake takes 1 WPM off, down to a floor 5 below the start
// speed (never under 12); each right copy gives 1 WPM back, up to the start speed.
class DrillSpeed {
public:
    static constexpr int kSlowest = 12;
    static constexpr int kFloorBelowStart = 5;

    void Reset(int startWpm);
    void Right();
    void Wrong();
    int Current() const { return current_; }
    int Floor() const { return floor_; }

private:
    int start_ = kSlowest;
    int floor_ = kSlowest;
    int current_ = kSlowest;
};

// "correct/attempts (percent%)", the short score line of the drills.
std::string DrillScoreLine(int correct, int attempts);

// One copying drill, from entering its page to leaving it: plays an item, takes the
// operator's answer once the item has been heard, lists and scores it, adapts the speed and
// plays the next item at a pitch spread over the receiver's bandwidth. What is drilled (and
// how a result line looks) is the subclass's.
class DrillSession {
public:
    // `attempts` is the window's attempt counter (the number of the next answer), shared with
    // the run page.
    DrillSession(DrillVoice& voice, DrillView& view, RandomNumber& random, int& attempts);
    virtual ~DrillSession();
    DrillSession(const DrillSession&) = delete;
    DrillSession& operator=(const DrillSession&) = delete;

    // The drill's page was entered: counters and list cleared, the first item played.
    void Start(const SetupValues& setup);
    // The page was left: the item is cut off and Enter is no longer taken.
    void Stop();
    // Enter with the entry field's text. False when it is not an answer (no drill running, or
    // the item has not been heard to its end yet); the key then goes on as any other.
    bool Enter(const std::string& entry);

    bool Running() const { return running_; }
    const DrillSpeed& Speed() const { return speed_; }
    // What the operator must type for the current item.
    const std::string& Expected() const { return expected_; }

protected:
    struct Item {
        std::string expected;  // what the operator types
        std::string played;    // what is sent
    };

    // Reads what the drill needs from the setup; false when there is nothing to drill.
    virtual bool Begin(const SetupValues& setup) = 0;
    // The next item; false when there is none (the drill then falls silent).
    virtual bool Draw(Item& item) = 0;
    // The current item was copied right.
    virtual void Copied() {}
    virtual std::string ResultLine(int number, const std::string& entry, bool right,
                                   int wpm) const = 0;

    RandomNumber& random_;

private:
    DrillVoice& voice_;
    DrillView& view_;
    int& attempts_;
    int correct_ = 0;
    DrillSpeed speed_;
    int pitchHz_ = 0;
    int spreadHz_ = 0;
    std::string expected_;
    bool running_ = false;
};

}  // namespace kestrix
