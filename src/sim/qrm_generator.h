#pragma once

#include <string>

#include "audio/cw_sender.h"
#include "sim/keyboard.h"
#include "sim/station_settings.h"

namespace kestrix {

class TTrainerContest;

// A second, independent contest exchange on one sender: a station that runs its own
// frequency (QRL?, CQ, callers worked one after another) and the callers that answer it,
// both heard on the same sender, which changes pitch, speed and strength whenever the other
// end speaks. On the second radio the operator can call that running station and work it.
// Every step is taken when the sender reports a message heard to its end; the texts come
// from the host station's key templates and exchange.
class TQRMGenerator {
public:
    TQRMGenerator(TTrainerContest& host, TCWSender& sender);
    ~TQRMGenerator();  // stops and closes the sender
    TQRMGenerator(const TQRMGenerator&) = delete;
    TQRMGenerator& operator=(const TQRMGenerator&) = delete;

    void Start();
    SigStrength GetStrength() const { return sender_.Amplitude(); }
    void SetAudible(bool audible);

    // What the operator does on the second radio.
    void OperatorCalled(const std::string& callsign);
    void OperatorFinished();
    void OperatorAction(int action);
    void OperatorAskedAgain();
    void Tick();  // every 100 ms

    int Phase() const { return phase_; }
    const StationSettings& Runner() const { return runner_; }

private:
    struct Voice {
        int pitch = 0;
        int speed = 0;
        SigStrength strength = S0;
    };

    void MorseSent();
    void Speak(const Voice& voice);
    void Send(const std::string& text) { sender_.SetCodeString(text); }
    // The running station's message of one of its keys.
    std::string KeyText(KeyCode key) const;
    bool DrawRunner();
    void QRMToneStep();

    TTrainerContest& host_;
    TCWSender& sender_;
    int phase_ = 1;
    Voice running_, caller_;
    int pitchChoice_ = 0;
    const Voice* speaking_ = &running_;
    bool muted_ = false;
    StationSettings runner_;  // what the running station's templates expand
    int poolIndex_ = 0;
    int countdown_ = 0;
    int toneCountdown_ = 0;
    int repeats_ = 0;
};

}  // namespace kestrix
