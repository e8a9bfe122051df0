/*
 * Plays a second contest stream as a numbered phase machine. Each time the sender reports a
 * message finished, MorseSent raises phase_ by one, keys the next message and may redirect the
 * phase, so every step that sends keeps the chain going and a step that sends nothing halts it.
 * Phases 1 to 9 and 17 are the running station's own cycle of QRL?, CQ, a caller drawn by the
 * host, exchanges and thanks. Phases 11 to 23 are its contact with the operator, entered through
 * OperatorCalled and moved on by the other Operator methods. Waiting phases resend a blank and
 * keep their number until the operator acts or countdown_ runs out.
 */
#include "sim/qrm_generator.h"

#include "platform/notices.h"
#include "refdata/text.h"
#include "sim/callsign_pool.h"
#include "sim/message_templates.h"
#include "sim/trainer_contest.h"

namespace kestrix {

namespace {

// How long the running station waits for the operator's report, in blanks and ticks.
constexpr int kReportWait = 400;

// Random is inclusive, so Draw(n) gives 0 to n: RandomSpeed yields 25 to 35 and RandomStrength
// yields S4 plus 0 to 4.
int Draw(int n) { return SimulationRandom().Random(n); }

int RandomSpeed() { return Draw(10) + 25; }

SigStrength RandomStrength() { return static_cast<SigStrength>(S4 + Draw(4)); }

}  // namespace

TQRMGenerator::TQRMGenerator(TTrainerContest& host, TCWSender& sender)
    : host_(host), sender_(sender) {
    // Both voices start at the sender's pitch, the running station at S6 and the caller at S8.
    running_ = {sender.Pitch(), RandomSpeed(), S6};
    caller_ = {running_.pitch, RandomSpeed(), S8};
    sender_.MorseSent = [this](TCWSender&) { MorseSent(); };
    sender_.SetSigStrength(S0);
    sender_.QRMToneAmplitude = 0;
}

TQRMGenerator::~TQRMGenerator() {
    // The sender outlives us: nothing it reports later may reach this object.
    sender_.MorseSent = nullptr;
    sender_.Stop();
    sender_.Close();
}

void TQRMGenerator::Start() {
    phase_ = 1;
    Speak(running_);
    // The end of this blank fires MorseSent in phase 1, which draws the running station.
    Send(" ");
}

void TQRMGenerator::SetAudible(bool audible) {
    muted_ = !audible;
    sender_.SetSigStrength(muted_ ? S0 : speaking_->strength);
}

void TQRMGenerator::OperatorCalled(const std::string& callsign) {
    // Accepted only around the running station's CQ (phases 4, 8 and 9); phase 11 then resends
    // blanks until OperatorFinished.
    if (phase_ == 4 || phase_ == 8 || phase_ == 9) {
        runner_.HisCall = callsign;
        phase_ = 11;
    } else {
        DebugOutput(Printf("Call in Phase: %d", phase_));
    }
}

void TQRMGenerator::OperatorFinished() {
    switch (phase_) {
        case 11: phase_ = 12; break;
        case 20: phase_ = 21; break;
        // The running station heard the operator's "NR?" over its exchange (18) or after it
        // (22): either way it sends the exchange again.
        case 18:
        case 22: phase_ = 23; break;
        default: break;
    }
}

void TQRMGenerator::OperatorAction(int action) {
    // Only while the running station waits for the operator's report after keying its exchange.
    if (phase_ != 14) return;
    if (action == kActionSendSerialNumber)
        phase_ = 20;
    else if (action == kActionRequestSerialNumber)
        phase_ = 22;
}

void TQRMGenerator::OperatorAskedAgain() {
    if (phase_ == 13) phase_ = 18;
}

void TQRMGenerator::Tick() {
    if (countdown_ > 0) --countdown_;
}

void TQRMGenerator::Speak(const Voice& voice) {
    speaking_ = &voice;
    sender_.SetSigStrength(muted_ ? S0 : voice.strength);
    sender_.SetPitch(voice.pitch);
    sender_.Speed = voice.speed;
}

std::string TQRMGenerator::KeyText(KeyCode key) const {
    std::string keyTemplate, text;
    host_.GetKeyMessage(key, keyTemplate);
    // Expanded with runner_, so %M is the running station's callsign and %C the station it is
    // working.
    ExpandMacro(host_, runner_, keyTemplate, text);
    return text;
}

bool TQRMGenerator::DrawRunner() {
    const CallsignPool* pool = StationData().Pool.get();
    if (!pool || pool->empty()) return false;
    poolIndex_ = DrawPoolIndex(SimulationRandom(), static_cast<int>(pool->size()));
    runner_.MyCallsign = (*pool)[static_cast<size_t>(poolIndex_)];
    return true;
}

void TQRMGenerator::QRMToneStep() {
    if (toneCountdown_ == 0) {
        // Draw(100) < 25 starts a tone in 25 of 101 steps, lasting 5 to 15 further steps at 150 to
        // 1000 Hz.
        if (Draw(100) < 25) {
            toneCountdown_ = Draw(10) + 5;
            sender_.QRMTonePitch = Draw(850) + 150;
            sender_.QRMToneAmplitude = Draw(2000);
        }
    } else if (--toneCountdown_ == 0) {
        sender_.QRMTonePitch = 0;
        sender_.QRMToneAmplitude = 0;
    }
}

void TQRMGenerator::MorseSent() {
    const int p = phase_;
    phase_ = p + 1;
    switch (p) {
        case 1: {
            if (!DrawRunner()) {
                // Nobody to be: no message, so no further step until the next Start.
                phase_ = 1;
                DebugOutput(
                    "QRM generator: no callsigns to draw from, the running station stays silent");
                return;
            }
            runner_.HisCall = host_.Callsign;
            runner_.QsoCounter = Draw(999) + 1;
            host_.LoadMyStation(runner_, nullptr);
            host_.Speed = caller_.speed;
            CallsignPool& pool = *StationData().Pool;
            // Taken out of the pool, so the host's DrawStation cannot hand the same callsign to a
            // caller.
            pool.erase(pool.begin() + poolIndex_);
            Speak(running_);
            Send("    QRL?  ");
            break;
        }
        case 2:
            Speak(running_);
            Send(KeyText(KeyCode::F1));
            repeats_ = 0;
            break;
        case 3:
            // Draw(3) + 1 gives a pause of 1 to 4 blanks after the CQ.
            Send(std::string(static_cast<size_t>(Draw(3) + 1), ' '));
            break;
        case 4: {
            QRMToneStep();
            // The host draws a fresh station to play the caller, overwriting its own callsign,
            // pitch, strength and serial number.
            host_.DrawStation();
            runner_.HisCall = host_.Callsign;
            caller_.strength = RandomStrength();
            caller_.speed = RandomSpeed();
            host_.Speed = caller_.speed;
            pitchChoice_ = Draw(3);
            // pitchChoice_ 0 puts the caller 50 Hz above, 2 puts it 50 Hz below, and 1 or 3 keeps
            // the running station's pitch.
            caller_.pitch = running_.pitch + (pitchChoice_ == 0 ? 50 : pitchChoice_ == 2 ? -50 : 0);
            Speak(caller_);
            Send("  " + host_.Callsign);
            break;
        }
        case 5:
            Speak(running_);
            Send(" " + KeyText(KeyCode::Insert));
            break;
        case 6: {
            Speak(caller_);
            std::string exchange;
            host_.FormatExchange(runner_, runner_.MyCallsign, exchange);
            Send("  " + exchange);
            // Draw(90) < 30 holds in 30 of 91 cases; repeats_ counts only those, so a caller is
            // asked for its number at most twice.
            if (Draw(90) < 30 && ++repeats_ < 3) phase_ = 17;
            break;
        }
        case 7:
            Speak(running_);
            ++runner_.QsoCounter;
            host_.MySerialText = Printf("%03d", runner_.QsoCounter);
            Send("   " + KeyText(KeyCode::F3));
            // In 80 of 91 cases the next caller follows after a pause; otherwise phase 8 calls CQ.
            if (Draw(90) > 10) phase_ = 3;
            break;
        case 8:
            Speak(running_);
            Send("  " + KeyText(KeyCode::F1));
            // Draw(9) >= 5 skips the second CQ of phase 9 in 5 of 10 cases.
            if (Draw(9) >= 5) phase_ = 3;
            break;
        case 9:
            Speak(running_);
            Send("    " + KeyText(KeyCode::F1));
            phase_ = 3;
            break;
        case 11:
        case 18:
        case 20:
        case 22:
            Speak(running_);
            Send(" ");
            phase_ = p;
            break;
        case 12:
            Speak(running_);
            Send(" " + KeyText(KeyCode::Insert));
            break;
        case 13:
            Send(" ");
            countdown_ = kReportWait;
            break;
        case 14:
            Send(" ");
            // Each blank also lowers the wait; once it falls below zero, phase 12 sends the
            // exchange again.
            phase_ = --countdown_ < 0 ? 12 : 14;
            break;
        case 15:
            Speak(running_);
            Send(" " + KeyText(KeyCode::F3));
            // 1000 to 2500 calls of Tick must pass before phase 16 lets the station call CQ again.
            countdown_ = Draw(1500) + 1000;
            break;
        case 16:
            if (countdown_ != 0) {
                phase_ = 16;
            } else if (DrawRunner()) {
                // A new station takes the frequency; its callsign stays in the pool.
                runner_.QsoCounter = Draw(999) + 1;
                host_.LoadMyStation(runner_, nullptr);
                running_.speed = RandomSpeed();
                running_.strength = RandomStrength();
                phase_ = 8;
            } else {
                DebugOutput("QRM generator: no callsigns to draw from, the running station stays");
                phase_ = 8;
            }
            Speak(running_);
            Send(" ");
            break;
        case 17:
            Speak(running_);
            Send("nr?");
            phase_ = 6;
            break;
        case 21:
            Speak(running_);
            Send(" ");
            phase_ = 15;
            break;
        case 23:
            Speak(running_);
            Send(" ");
            phase_ = 12;
            break;
        default:
            // Phases 10 and 19 do not occur.
            break;
    }
}

}  // namespace kestrix
