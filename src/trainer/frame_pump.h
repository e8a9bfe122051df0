#pragma once

#include <cstdint>
#include <functional>

#include "audio/audio_mixer.h"

namespace kestrix {

// Hands the trainer its events in the order of their frames on the mixer's timeline: the
// voices' completions and the 100 ms ticks of a run. The live window and a headless run both
// drive the trainer through it, so a run is the same function of its events in either.
class FramePump {
public:
    // How far after an event a voice that plays nothing starts, and how much sound each voice
    // keeps queued beyond its next completion; it must exceed how far the sound thread can
    // run ahead of the owner (a device's bursts included). The sound device pulls one
    // 512-frame period at a time, and the owner, woken by the device, was found at most one
    // to three periods behind: 50 ms leaves room and costs no latency at 24 WPM and below,
    // where the two pieces a sender keeps in flight already span it. On a loaded machine the
    // owner falls further behind: the window then grows its lead from this one.
    static constexpr uint32_t kTimelineLead = 2205;  // 50 ms
    static constexpr uint32_t kTickFrames = 4410;    // 100 ms

    explicit FramePump(AudioMixer& mixer, uint32_t lead = kTimelineLead);
    FramePump(const FramePump&) = delete;
    FramePump& operator=(const FramePump&) = delete;

    // Ticks every kTickFrames frames, the first at `firstFrame`.
    void StartTicks(uint64_t firstFrame, std::function<void()> onTick);
    void StopTicks();
    bool Ticking() const { return static_cast<bool>(onTick_); }

    // Handles every completion and tick up to `frame`, in frame order (completions first at
    // equal frames). False when it stopped early: a nested call (a handler that re-enters the
    // event loop), or a completion the sound thread has not let go of yet.
    bool RunUpTo(uint64_t frame);

    // The frame of the next completion or tick; AudioMixer::kNoFrame when there is none.
    uint64_t NextEventFrame() const;

    // An event from outside (a key, a page change) about to be handled happens at `frame`,
    // the frame the device has mixed by now (never before the last event handled).
    void StampEvent(uint64_t frame);
    uint64_t EventFrame() const { return mixer_.EventFrame(); }
    // The lead from now on: where the voices' next sound is placed and how much they keep
    // queued. A run played again must change it at the same moments of its timeline.
    void SetLead(uint32_t frames) { mixer_.SetStartLead(frames); }
    uint32_t Lead() const { return mixer_.StartLead(); }
    AudioMixer& Mixer() { return mixer_; }

private:
    AudioMixer& mixer_;
    std::function<void()> onTick_;
    uint64_t nextTick_ = 0;
    bool running_ = false;
};

}  // namespace kestrix
