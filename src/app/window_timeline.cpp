/*
 * Ties the window to the mixer's frame count. The constructor installs a FrameClock as the default
 * clock and feeds Deliver from the mixer's wake signal and a 10 ms precise timer. Deliver and
 * Input share the delivering_ and inInput_ flags, so neither runs inside the other, and each runs
 * the pump up to the frame mixed. The destructor unhooks the mixer and restores the previous
 * clock.
 */
#include "app/window_timeline.h"

#include <QSocketNotifier>

namespace kestrix {

WindowTimeline::WindowTimeline(AudioMixer& mixer, QObject* parent)
    : QObject(parent),
      mixer_(mixer),
      pump_(mixer),
      previousClock_(&DefaultClock()),
      clock_(mixer, FrameClock::OriginNow(mixer, DefaultClock())) {
    // previousClock_ is declared before clock_, so it holds the old default before this replaces
    // it.
    SetDefaultClock(&clock_);
    mixer_.SetWakeHook(&WakeSignal::Raise, &wake_);
    // Without a descriptor, only the poll calls Deliver.
    if (wake_.Fd() >= 0) {
        wakeNotifier_ = new QSocketNotifier(wake_.Fd(), QSocketNotifier::Read, this);
        connect(wakeNotifier_, &QSocketNotifier::activated, this, [this] {
            // The signal is cleared before delivering, so a wake raised during delivery fires
            // again.
            wake_.Clear();
            Deliver();
        });
    }
    // The ticks, and a device that never wakes anyone, are seen to by the poll.
    poll_.setTimerType(Qt::PreciseTimer);
    connect(&poll_, &QTimer::timeout, this, &WindowTimeline::Deliver);
    poll_.start(kPollMs);
}

WindowTimeline::~WindowTimeline() {
    mixer_.SetWakeHook(nullptr, nullptr);
    SetDefaultClock(previousClock_);
}

bool WindowTimeline::Deliver() {
    if (delivering_ || inInput_) return false;
    delivering_ = true;
    if (beforeEvents_) beforeEvents_();
    const uint64_t mixed = mixer_.FramesMixed();
    const uint64_t due = mixer_.NextCompletionFrame();
    // This is how far the mixer has run past the next completion. For example, due 4800 and mixed
    // 5000 give a lag of 200, and a completion still ahead gives 0.
    const uint64_t lag = due <= mixed ? mixed - due : 0;
    // Between events the clock follows the device, so that whatever reads the time (or starts
    // a voice) outside a run's events is placed now.
    if (pump_.RunUpTo(mixed)) {
        // The event is stamped and the lead reconsidered only when RunUpTo returns true.
        pump_.StampEvent(mixed);
        const uint32_t lead = lead_.Observe(mixed, lag, mixer_.LateFrames());
        if (lead != pump_.Lead()) {
            pump_.SetLead(lead);
            if (onLeadChange_) onLeadChange_(mixed, lead);
        }
    }
    delivering_ = false;
    return true;
}

WindowTimeline::Input::Input(WindowTimeline& timeline)
    : timeline_(timeline), frame_(timeline.pump_.EventFrame()) {
    // A refused input keeps accepted_ false and the frame of the event being handled.
    if (timeline_.delivering_ || timeline_.inInput_) return;
    accepted_ = true;
    timeline_.inInput_ = true;
    // delivering_ is set while running up, so a Deliver from the hook is refused. Afterwards only
    // inInput_ stays set, until the Input is destroyed.
    timeline_.delivering_ = true;
    if (timeline_.beforeEvents_) timeline_.beforeEvents_();
    frame_ = timeline_.mixer_.FramesMixed();
    inOrder_ = timeline_.pump_.RunUpTo(frame_);
    timeline_.pump_.StampEvent(frame_);
    timeline_.delivering_ = false;
}

bool WindowTimeline::Input::Overtaken() const {
    const AudioMixer& mixer = timeline_.mixer_;
    // For example, with a start lead of 2400 frames, an input at frame 10000 is overtaken once
    // 11200 frames are mixed.
    return mixer.FramesMixed() >= frame_ + mixer.StartLead() / 2;
}

WindowTimeline::Input::~Input() {
    // Only the accepted Input clears the flag, so a refused nested one leaves the outer input's
    // flag set.
    if (accepted_) timeline_.inInput_ = false;
}

}  // namespace kestrix
