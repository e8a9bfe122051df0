#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/cw_sender.h"
#include "sim/run_parameters.h"
#include "trainer/headless_run_view.h"
#include "trainer/run_loop.h"
#include "trainer/sender_set.h"

namespace kestrix {

// True while a voice has a message that has not been heard to its end: a text still being
// keyed, or the piece that reports its end still queued.
bool IsKeying(const TCWSender& sender);

// How the headless operator works the keyboard.
enum class BotMode {
    Keys,      // F1, typing, Insert, Space, "+", F6 and F7 when unsure, buttons now and then
    EnterOnly  // Enter Sends Message: Enter alone drives the contact
};

struct BotOptions {
    BotMode mode = BotMode::Keys;
    int accuracy = 100;  // per cent of contacts copied without a mistake
    uint32_t seed = 1;
};

struct BotStats {
    int actions = 0;  // keys, buttons and typed fields, at distinct moments
    int cqs = 0;
    int mistakes = 0;     // contacts typed with a deliberate mistake
    int callAsks = 0;     // CL?
    int numberAsks = 0;   // NR?
    int fragments = 0;    // partial callsigns typed
    int corrections = 0;  // callsigns corrected from a station's "de" reply
    int impatient = 0;    // keys pressed while stations were still calling
    int givenUp = 0;      // contacts abandoned after nothing came back
    int fumbles = 0;      // Esc on the own message, F5 first, Insert a second time
    int so2rCalls = 0;    // F4 on the second radio
};

// A contest operator without hands or ears of flesh: it hears only the texts the stations
// hand to their voices (never a station's own fields), waits for the frequency to fall
// silent as a listener would, and presses keys and types into the entry fields of the run
// page through the same inputs as the window. Its copying is perfect unless told otherwise,
// and then it makes the share of mistakes, partial copies and repeat requests asked of it.
class BotOperator {
public:
    BotOperator(const BotOptions& options, RunLoop& run, HeadlessRunView& view, SenderSet& senders);

    // What a voice was handed to key (the voices' observer hook).
    void Heard(const TCWSender& sender, const std::string& text, uint64_t frame);
    // After every event: notes when the frequency fell silent.
    void Observe(uint64_t frame);
    // When the operator looks and acts next.
    uint64_t NextActionFrame() const { return wake_; }
    void Act(uint64_t frame);

    const BotStats& Stats() const { return stats_; }

private:
    enum class Phase { NeedCq, AwaitCallers, AwaitExchange };
    enum class SO2RPhase { None, Called, Reported };
    struct Message {
        uint64_t frame;
        std::string text;
    };

    // Looking and deciding.
    bool Quiet() const;
    void Think();
    void AwaitCallers(uint64_t quietFor);
    void AwaitExchange(uint64_t quietFor);
    void WorkSecondRadio();
    bool WantsSecondRadio() const;
    bool WaitingForSecondRadio();
    std::vector<std::string> CallsHeard() const;
    std::vector<std::string> RepliesHeard() const;
    bool NumberAsked() const;

    // Hands.
    // CQ with F1 (or a button), or with ESM by Enter on an empty callsign field.
    void StartCq(bool withF1 = false);
    void GiveUp(bool withF1 = false);
    void Answer(const std::string& call);
    void LogContact(const std::string& reply);
    void Press(KeyCode key);
    void PressEnter();
    void Type(const std::string& text);
    void Replace(int field, const std::string& text);
    void TypeExchange(const EntryFields& entry);
    void Listen();

    // The operator's own draws (not the simulation's).
    uint32_t Next();
    bool Chance(int perCent) { return perCent > 0 && static_cast<int>(Next() % 100) < perCent; }
    // An operator who makes mistakes also fumbles the keys now and then.
    bool Fumbles() const { return options_.mode == BotMode::Keys && options_.accuracy < 100; }
    uint64_t Reaction();
    std::string Mistype(const std::string& text);

    BotOptions options_;
    RunLoop& run_;
    HeadlessRunView& view_;
    SenderSet& senders_;
    uint32_t state_;
    uint64_t now_ = 0;
    uint64_t wake_ = 0;

    std::vector<Message> heard_;
    size_t listenFrom_ = 0;  // index into heard_ of what belongs to the current step
    uint64_t listenFrame_ = 0;
    bool quiet_ = true;
    uint64_t quietSince_ = 0;
    uint64_t reaction_ = 0;

    Phase phase_ = Phase::NeedCq;
    std::string typedCall_;
    bool callMistake_ = false;
    bool exchangeMistake_ = false;
    int asks_ = 0;
    bool resent_ = false;
    bool pokedAfterEnd_ = false;

    SO2RPhase so2r_ = SO2RPhase::None;
    std::string runnerCall_;
    bool runnerJustCalledCq_ = false;
    uint64_t so2rCallAt_ = 0;  // when to call the runner; 0: not planned
    uint64_t so2rSince_ = 0;
    std::string runnerExchange_;
    uint64_t runnerExchangeEnded_ = 0;
    uint64_t secondRadioWaitStart_ = 0;

    BotStats stats_;
};

}  // namespace kestrix
