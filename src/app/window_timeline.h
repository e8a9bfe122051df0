#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "audio/audio_mixer.h"
#include "audio/wake_signal.h"
#include "trainer/adaptive_lead.h"
#include "trainer/frame_clock.h"
#include "trainer/frame_pump.h"

class QSocketNotifier;

namespace kestrix {

// The window's one time base: the sound device's timeline. The voices' completions and a
// run's 100 ms ticks are handed out in frame order as the device mixes (when the sound thread
// lets go of buffers, and every few milliseconds); an input of the operator happens at the
// frame mixed when it comes, after everything before it. The program's clock reads the same
// frames. So what the window does is a function of the inputs' frames, as a replay needs.
// The lead follows how well the window keeps up with the device (AdaptiveLead); it changes
// only between events, at the frame mixed, and says so, so that a record can note it.
class WindowTimeline final : public QObject {
    Q_OBJECT

public:
    static constexpr int kPollMs = 10;
    // The most the lead grows to on a loaded machine: 300 ms.
    static constexpr uint32_t kMaxLead = 6 * FramePump::kTimelineLead;

    // Installs its clock as the program's default clock, until it goes.
    explicit WindowTimeline(AudioMixer& mixer, QObject* parent = nullptr);
    ~WindowTimeline() override;

    FramePump& Pump() { return pump_; }
    AudioMixer& Mixer() { return mixer_; }
    const FrameClock& Clock() const { return clock_; }

    // Runs before each delivery and each input, while nothing is being handled.
    void SetBeforeEvents(std::function<void()> hook) { beforeEvents_ = std::move(hook); }
    // Runs when the lead has changed, with the frame it changed at and the new lead.
    void SetOnLeadChange(std::function<void(uint64_t frame, uint32_t lead)> hook) {
        onLeadChange_ = std::move(hook);
    }

    // Hands out every completion and tick up to the frame mixed. Refused (false) while a
    // delivery or an input is being handled: a message box opened there runs an event loop of
    // its own, and what it would hand out belongs after that handler.
    bool Deliver();

    // An input of the operator, while it lives: what came before it is handed out, and it
    // happens at the frame mixed now. Refused inside a delivery or another input (a message
    // box's own event loop): a key is then dropped; what must happen all the same (a change
    // of page) happens at the frame of the event being handled.
    class Input {
      public:
        explicit Input(WindowTimeline& timeline);
        ~Input();
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;

        bool Accepted() const { return accepted_; }
        uint64_t Frame() const { return frame_; }
        // False when a completion before the input's frame was not let go by the sound thread
        // in time, so that the input comes before it.
        bool InOrder() const { return inOrder_; }
        // True when the sound thread has run on so far past the input's frame (half a lead)
        // that sound the input takes back may have begun to play already.
        bool Overtaken() const;

      private:
        WindowTimeline& timeline_;
        bool accepted_ = false;
        bool inOrder_ = true;
        uint64_t frame_ = 0;
    };

private:
    AudioMixer& mixer_;
    FramePump pump_;
    kestrix::Clock* previousClock_;
    FrameClock clock_;
    WakeSignal wake_;
    QSocketNotifier* wakeNotifier_ = nullptr;
    QTimer poll_;
    std::function<void()> beforeEvents_;
    std::function<void(uint64_t, uint32_t)> onLeadChange_;
    AdaptiveLead lead_{FramePump::kTimelineLead, kMaxLead};
    bool delivering_ = false;
    bool inInput_ = false;
};

}  // namespace kestrix
