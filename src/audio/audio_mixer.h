#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "audio/wave_out.h"

namespace kestrix {

// Mixes every open voice into one stereo stream. The sound thread calls Mix; everything
// else happens on the owner's thread, which must deliver completions from its event loop to
// hand played buffers back.
//
// The sound thread never allocates, locks or waits: each voice hands buffers over through
// two single-producer/single-consumer rings (queued and played). Reset and Close pause the
// voice and wait for the mix in progress, if any, to end before they touch its queue.
//
// Frame positions count the frames mixed since the mixer was made. With a start lead above
// zero the mixer keeps one timeline for all voices: a buffer written to a voice that has
// nothing on its timeline (just opened, or reset) starts `lead` frames after the event being
// handled (EventFrame), every other buffer starts where the voice's previous one ends, and
// each buffer is reported done at its end frame, across all voices in frame order. What the
// owner does then depends only on the order of events on that timeline, never on when or in
// what bursts the sound thread ran: a run can be replayed exactly. A buffer that reaches the
// sound thread after its start frame has passed is played from where it should be by then
// (its start is skipped, and counted as late frames), so the timeline never shifts. With a
// lead of zero a buffer starts when the sound thread first sees it and completions are
// reported voice by voice (offline rendering and the simple devices).
//
// On the timeline a voice also wants its sound kept queued ahead: until what it holds beyond
// its next completion spans the lead, WantsMore is true and its owner writes further
// buffers. So when that completion is handled (at most the lead after its frame, however
// the device pulls) the next buffer is queued before the sound thread gets there. With a
// lead of zero no voice asks for more: two buffers in flight, as the sender keeps them.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr uint32_t kVoiceQueue = 16;  // buffers a voice may have in flight

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    std::unique_ptr<WaveOut> NewWaveOut();

    // Sound thread: the next `frames` stereo frames, voices summed with saturation. Without
    // `out` nothing is summed: the voices are played silently (a run nobody listens to).
    void Mix(int16_t* out, size_t frames);

    // Called on the sound thread after each Mix call that let go of buffers, so that the
    // owner's event loop can wake and deliver them at once (raise a flag, write an eventfd).
    // It must not block, lock or allocate. May be set at any time from the owner's thread;
    // once SetWakeHook returns, the previous hook neither runs nor will run again.
    using WakeHook = void (*)(void* context);
    void SetWakeHook(WakeHook hook, void* context);

    // Owner's thread: reports every played (or reset) buffer to its voice, in order; on the
    // timeline, every buffer whose end frame the sound thread has mixed, in frame order.
    void DeliverCompletions();

    // ---- The timeline (owner's thread).
    void SetStartLead(uint32_t frames) { lead_ = frames; }
    uint32_t StartLead() const { return lead_; }
    // The frame of the event being handled; buffers of idle voices are placed after it.
    void SetEventFrame(uint64_t frame) {
        eventFrame_ = frame;
        fresh_ = false;
    }
    // An event from outside (a key) stamped with the frame the device had mixed when it came:
    // the sound thread is then close behind it, not up to a lead ahead as it may be of a
    // completion handled late, so queued sound can be taken back sooner after it.
    void StampFreshEvent(uint64_t frame) {
        eventFrame_ = frame;
        fresh_ = true;
    }
    uint64_t EventFrame() const { return eventFrame_; }
    // The end frame of the next buffer to report; kNoFrame when nothing is in flight.
    static constexpr uint64_t kNoFrame = UINT64_MAX;
    uint64_t NextCompletionFrame() const;
    // Sets the event frame to NextCompletionFrame() and reports that buffer. False, with
    // nothing done, while the sound thread has not let go of it yet (possible only for a
    // buffer written too late to be mixed in time).
    bool DeliverNextCompletion();

    uint64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    // Frames in which a voice that has sounded since it was opened or reset had nothing
    // queued: a gap in its sound.
    uint64_t UnderrunFrames() const { return underrunFrames_.load(std::memory_order_relaxed); }
    // Frames of buffers that reached the sound thread after their place on the timeline had
    // been played: audible drop-outs that the timeline kept from shifting anything.
    uint64_t LateFrames() const { return lateFrames_.load(std::memory_order_relaxed); }
    // Underflows the sound output itself reported: it ran dry although the voices had sound
    // queued, because the sound thread or the sound server ran late. Counted from the sound
    // thread (or the output's own thread), without a lock.
    void CountDeviceUnderflow() { deviceUnderflows_.fetch_add(1, std::memory_order_relaxed); }
    uint64_t DeviceUnderflows() const { return deviceUnderflows_.load(std::memory_order_relaxed); }
    int OpenVoices() const { return static_cast<int>(open_.size()); }

private:
    struct Voice;
    class VoiceWaveOut;
    friend class VoiceWaveOut;

    WaveStatus OpenVoice(Voice* voice);
    void CloseVoice(Voice* voice);
    void ResetVoice(Voice* voice);
    void WaitForMixToEnd();
    static void CollectPlayed(Voice* voice);
    struct VoiceMix {
        size_t underrun = 0;  // frames with nothing queued
        bool released = false;
    };
    VoiceMix MixVoice(Voice* voice, int32_t* acc, uint64_t blockStart, size_t frames);
    bool WantsMore(const Voice* voice) const;
    std::vector<WaveHeader*> RetractTail(Voice* voice,
                                         const std::function<bool(const WaveHeader&)>& retractable);
    Voice* VoiceOfNextCompletion() const;

    std::array<std::atomic<Voice*>, kMaxVoices> slots_;
    std::atomic<uint64_t> mixEpoch_{0};  // odd while a Mix call runs
    std::atomic<uint64_t> framesMixed_{0};
    std::atomic<uint64_t> underrunFrames_{0};
    std::atomic<uint64_t> lateFrames_{0};
    std::atomic<uint64_t> deviceUnderflows_{0};
    std::atomic<WakeHook> wakeHook_{nullptr};
    std::atomic<void*> wakeContext_{nullptr};

    // Owner's thread only.
    std::vector<Voice*> open_;
    uint64_t nextVoiceId_ = 1;
    uint32_t lead_ = 0;
    uint64_t eventFrame_ = 0;
    bool fresh_ = false;
};

}  // namespace kestrix
