#include "audio/audio_mixer.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <thread>

namespace kestrix {

// A ring with one producer thread and one consumer thread.
template <class T, uint32_t N>
class SpscRing {
public:
    bool Push(const T& item) {
        uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == N) return false;
        items_[tail % N] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    // The consumer's oldest item; nullptr when empty.
    const T* Front() const {
        uint32_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return nullptr;
        return &items_[head % N];
    }
    void Pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    bool TakeFront(T& item) {
        const T* front = Front();
        if (!front) return false;
        item = *front;
        Pop();
        return true;
    }

private:
    std::array<T, N> items_{};
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
};

namespace {
constexpr uint64_t kUnplaced = AudioMixer::kNoFrame;  // starts when the sound thread sees it

struct Queued {
    WaveHeader* header = nullptr;
    uint64_t start = kUnplaced;
    uint64_t write = 0;  // the voice's count of writes, this one included
};
}  // namespace

struct AudioMixer::Voice {
    // Shared with the sound thread.
    SpscRing<Queued, kVoiceQueue> queued;       // owner -> sound thread
    SpscRing<WaveHeader*, kVoiceQueue> played;  // sound thread -> owner
    std::atomic<bool> paused{false};
    // Buffers up to this write are heard as silence: muting needs no write into buffers that
    // the sound thread may be reading.
    std::atomic<uint64_t> mutedThrough{0};
    // Sound thread (and the owner while the voice is paused): the front queued buffer, and
    // whether the voice has sounded since it was opened or reset (only then is an empty
    // queue a gap: not while the owner is still writing its first buffer).
    bool frontSeen = false;
    uint64_t frontStart = 0;
    bool started = false;

    // Owner's thread only.
    uint64_t id = 0;
    WaveDoneHandler onDone;
    uint64_t writes = 0;
    // Every buffer written and not yet reported, in the order written: on the timeline with
    // its place (the end is when it is reported, in order), and whether the sound thread (or
    // a reset, or a retraction) has let go of it.
    struct InFlight {
        WaveHeader* header = nullptr;
        uint64_t start = kUnplaced;
        uint64_t end = kUnplaced;
        bool released = false;
    };
    std::deque<InFlight> flight;
    // Where the next buffer goes on the timeline (none while nothing has been placed since
    // open or reset).
    std::optional<uint64_t> timelineEnd;
};

class AudioMixer::VoiceWaveOut final : public WaveOut {
public:
    explicit VoiceWaveOut(AudioMixer& mixer) : mixer_(mixer) {}
    ~VoiceWaveOut() override { Close(); }

    WaveStatus Open(WaveDoneHandler onDone) override {
        if (voice_) return {kWaveErrorGeneric, "The sound voice is already open."};
        auto voice = std::make_unique<Voice>();
        voice->onDone = std::move(onDone);
        WaveStatus status = mixer_.OpenVoice(voice.get());
        if (status.ok()) voice_ = std::move(voice);
        return status;
    }

    WaveStatus Write(WaveHeader& header) override {
        if (!voice_) return {kWaveErrorNotEnabled, "The sound voice is not open."};
        if (!header.data && header.bytesUsed > 0) return {kWaveErrorInvalid, "No sample memory."};
        if (voice_->flight.size() == kVoiceQueue)
            return {kWaveErrorNoMemory, "Too many sound buffers are queued."};
        Queued item{&header, kUnplaced, ++voice_->writes};
        Voice::InFlight entry{&header};
        if (mixer_.lead_ > 0) {
            item.start = voice_->timelineEnd.value_or(mixer_.eventFrame_ + mixer_.lead_);
            entry.start = item.start;
            entry.end = item.start + header.bytesUsed / 4;
            voice_->timelineEnd = entry.end;
        }
        voice_->queued.Push(item);  // cannot be full: at most kVoiceQueue buffers in flight
        voice_->flight.push_back(entry);
        return {};
    }

    void Reset() override {
        if (voice_) mixer_.ResetVoice(voice_.get());
    }

    void Close() override {
        if (!voice_) return;
        mixer_.CloseVoice(voice_.get());
        voice_.reset();
    }

    bool SilenceQueued() override {
        if (!voice_) return false;
        voice_->mutedThrough.store(voice_->writes, std::memory_order_relaxed);
        return true;
    }

    bool WantsMore() const override { return voice_ && mixer_.WantsMore(voice_.get()); }

    std::vector<WaveHeader*> RetractTail(
        const std::function<bool(const WaveHeader&)>& retractable) override {
        return voice_ ? mixer_.RetractTail(voice_.get(), retractable)
                      : std::vector<WaveHeader*>{};
    }

private:
    AudioMixer& mixer_;
    std::unique_ptr<Voice> voice_;
};

AudioMixer::AudioMixer() {
    for (auto& slot : slots_) slot.store(nullptr);
}

AudioMixer::~AudioMixer() = default;

std::unique_ptr<WaveOut> AudioMixer::NewWaveOut() { return std::make_unique<VoiceWaveOut>(*this); }

WaveStatus AudioMixer::OpenVoice(Voice* voice) {
    for (auto& slot : slots_) {
        if (slot.load() == nullptr) {
            voice->id = nextVoiceId_++;
            open_.push_back(voice);
            slot.store(voice);
            return {};
        }
    }
    return {kWaveErrorBadDevice, "All voices of the sound device are in use."};
}

void AudioMixer::SetWakeHook(WakeHook hook, void* context) {
    wakeHook_.store(nullptr);
    WaitForMixToEnd();  // a Mix that took the old hook has called it by now
    wakeContext_.store(context);
    wakeHook_.store(hook);
}

bool AudioMixer::WantsMore(const Voice* voice) const {
    if (lead_ == 0) return false;
    if (!voice->timelineEnd) return true;
    // The voice's next completion (or the event itself, with nothing in flight).
    const uint64_t next =
        voice->flight.empty() ? eventFrame_ : std::max(voice->flight.front().end, eventFrame_);
    return *voice->timelineEnd < next + lead_;
}

void AudioMixer::WaitForMixToEnd() {
    uint64_t epoch = mixEpoch_.load();
    if ((epoch & 1) == 0) return;
    while (mixEpoch_.load() == epoch) std::this_thread::yield();
}

void AudioMixer::CloseVoice(Voice* voice) {
    for (auto& slot : slots_) {
        if (slot.load() == voice) slot.store(nullptr);
    }
    WaitForMixToEnd();
    open_.erase(std::remove(open_.begin(), open_.end(), voice), open_.end());
}

void AudioMixer::CollectPlayed(Voice* voice) {
    // The sound thread lets go of buffers in the order written, skipping none that are still
    // queued: each is the oldest not yet let go of.
    WaveHeader* h = nullptr;
    while (voice->played.TakeFront(h)) {
        for (Voice::InFlight& entry : voice->flight) {
            if (!entry.released && entry.header == h) {
                entry.released = true;
                break;
            }
        }
    }
}

void AudioMixer::ResetVoice(Voice* voice) {
    voice->paused.store(true);
    WaitForMixToEnd();
    // The sound thread skips a paused voice, so its queue is ours until we resume it.
    CollectPlayed(voice);
    Queued item;
    while (voice->queued.TakeFront(item)) {
    }
    voice->frontSeen = false;
    voice->started = false;
    // What had not ended by the reset comes back at the reset, and the voice's next buffer
    // is placed afresh.
    for (Voice::InFlight& entry : voice->flight) {
        entry.released = true;
        if (lead_ > 0) entry.end = std::min(entry.end, eventFrame_);
    }
    voice->timelineEnd.reset();
    voice->paused.store(false);
}

std::vector<WaveHeader*> AudioMixer::RetractTail(
    Voice* voice, const std::function<bool(const WaveHeader&)>& retractable) {
    std::vector<WaveHeader*> taken;
    if (lead_ == 0 || !voice->timelineEnd) return taken;
    // The sound thread may be up to a lead ahead of a completion or tick being handled, but
    // only a device period or so ahead of a fresh event: what starts later is not playing.
    const uint64_t from = eventFrame_ + (fresh_ ? lead_ / 2 : lead_);
    size_t keep = voice->flight.size();
    while (keep > 0) {
        const Voice::InFlight& entry = voice->flight[keep - 1];
        if (entry.released || entry.start < from || !retractable(*entry.header)) break;
        --keep;
    }
    if (keep == voice->flight.size()) return taken;

    voice->paused.store(true);
    WaitForMixToEnd();
    // The sound thread skips a paused voice: its queue is ours until we resume it. The
    // retracted buffers are the newest in it; the others go back in their order.
    CollectPlayed(voice);
    std::array<Queued, kVoiceQueue> queued;
    size_t count = 0;
    while (count < queued.size() && voice->queued.TakeFront(queued[count])) ++count;
    const size_t retracted = voice->flight.size() - keep;
    const size_t kept = count >= retracted ? count - retracted : 0;
    for (size_t i = 0; i < kept; ++i) voice->queued.Push(queued[i]);
    if (kept == 0) voice->frontSeen = false;
    const uint64_t cut = voice->flight[keep].start;
    for (size_t i = keep; i < voice->flight.size(); ++i) {
        Voice::InFlight& entry = voice->flight[i];
        entry.released = true;
        entry.end = cut;  // reported where what replaces it begins, after all before it
        taken.push_back(entry.header);
    }
    voice->timelineEnd = cut;
    voice->paused.store(false);
    return taken;
}

void AudioMixer::DeliverCompletions() {
    if (lead_ > 0) {
        const uint64_t mixed = FramesMixed();
        while (NextCompletionFrame() <= mixed && DeliverNextCompletion()) {
        }
        return;
    }
    struct Entry {
        Voice* voice;
        uint64_t id;
    };
    std::array<Entry, kMaxVoices> snapshot;
    size_t count = 0;
    for (Voice* v : open_) snapshot[count++] = {v, v->id};

    // A handler may close or open voices; check before each call that ours still exists.
    auto alive = [this](const Entry& e) {
        return std::find(open_.begin(), open_.end(), e.voice) != open_.end() && e.voice->id == e.id;
    };
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = snapshot[i];
        if (!alive(e)) continue;
        CollectPlayed(e.voice);
        while (alive(e) && !e.voice->flight.empty() && e.voice->flight.front().released) {
            WaveHeader* h = e.voice->flight.front().header;
            e.voice->flight.pop_front();
            if (e.voice->onDone) e.voice->onDone(h);
        }
    }
}

AudioMixer::Voice* AudioMixer::VoiceOfNextCompletion() const {
    // open_ is in the order the voices were opened, so equal frames go to the older voice.
    Voice* next = nullptr;
    for (Voice* v : open_)
        if (!v->flight.empty() && (!next || v->flight.front().end < next->flight.front().end))
            next = v;
    return next;
}

uint64_t AudioMixer::NextCompletionFrame() const {
    const Voice* v = VoiceOfNextCompletion();
    return v ? v->flight.front().end : kNoFrame;
}

bool AudioMixer::DeliverNextCompletion() {
    Voice* v = VoiceOfNextCompletion();
    if (!v) return false;
    CollectPlayed(v);
    if (!v->flight.front().released) return false;
    WaveHeader* h = v->flight.front().header;
    SetEventFrame(v->flight.front().end);
    v->flight.pop_front();
    if (v->onDone) v->onDone(h);  // may close the voice: nothing of it is used afterwards
    return true;
}

AudioMixer::VoiceMix AudioMixer::MixVoice(Voice* voice, int32_t* acc, uint64_t blockStart,
                                          size_t frames) {
    VoiceMix result;
    const uint64_t blockEnd = blockStart + frames;
    uint64_t cursor = blockStart;
    while (cursor < blockEnd) {
        const Queued* front = voice->queued.Front();
        if (!front) {
            if (voice->started) result.underrun = blockEnd - cursor;
            return result;
        }
        voice->started = true;
        WaveHeader* h = front->header;
        const uint64_t total = h->bytesUsed / 4;
        if (!voice->frontSeen) {
            voice->frontSeen = true;
            voice->frontStart = front->start == kUnplaced ? cursor : front->start;
            if (voice->frontStart < cursor)
                lateFrames_.fetch_add(std::min(cursor - voice->frontStart, total),
                                      std::memory_order_relaxed);
        }
        if (voice->frontStart >= blockEnd) break;  // waits for its place on the timeline
        cursor = std::max(cursor, voice->frontStart);
        const uint64_t offset = cursor - voice->frontStart;
        if (offset < total) {
            const size_t take = static_cast<size_t>(std::min(total - offset, blockEnd - cursor));
            if (acc && front->write > voice->mutedThrough.load(std::memory_order_relaxed)) {
                const int16_t* src = h->data + 2 * offset;
                int32_t* dst = acc + 2 * (cursor - blockStart);
                for (size_t k = 0; k < 2 * take; ++k) dst[k] += src[k];
            }
            cursor += take;
            if (offset + take < total) break;
        }
        voice->queued.Pop();
        voice->played.Push(h);  // cannot be full: at most kVoiceQueue buffers in flight
        voice->frontSeen = false;
        result.released = true;
    }
    return result;
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
    mixEpoch_.fetch_add(1);
    const uint64_t base = framesMixed_.load(std::memory_order_relaxed);
    constexpr size_t kBlock = 512;
    int32_t acc[2 * kBlock];
    uint64_t underrun = 0;
    bool released = false;
    for (size_t done = 0; done < frames;) {
        // Without an output only the voices' places move on: one block is enough.
        const size_t n = out ? std::min(kBlock, frames - done) : frames - done;
        if (out) std::fill_n(acc, 2 * n, 0);
        for (auto& slot : slots_) {
            Voice* voice = slot.load();
            if (!voice || voice->paused.load()) continue;
            const VoiceMix mixed = MixVoice(voice, out ? acc : nullptr, base + done, n);
            underrun += mixed.underrun;
            released = released || mixed.released;
        }
        if (out) {
            int16_t* dst = out + 2 * done;
            for (size_t k = 0; k < 2 * n; ++k)
                dst[k] = static_cast<int16_t>(std::clamp(acc[k], -32768, 32767));
        }
        done += n;
    }
    framesMixed_.fetch_add(frames, std::memory_order_release);
    if (underrun) underrunFrames_.fetch_add(underrun, std::memory_order_relaxed);
    if (released) {
        if (WakeHook hook = wakeHook_.load()) hook(wakeContext_.load());
    }
    mixEpoch_.fetch_add(1);
}

}  // namespace kestrix
