#include "audio/audio_mixer.h"

#include <algorithm>
#include <deque>
#include <thread>

namespace kestrix {

// A ring with one producer thread and one consumer thread.
template <uint32_t N>
class SpscRing {
public:
    bool Push(WaveHeader* h) {
        uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == N) return false;
        items_[tail % N] = h;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    WaveHeader* Front() const {
        uint32_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return nullptr;
        return items_[head % N];
    }
    void Pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    WaveHeader* TakeFront() {
        WaveHeader* h = Front();
        if (h) Pop();
        return h;
    }

private:
    std::array<WaveHeader*, N> items_{};
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
};

struct AudioMixer::Voice {
    // Shared with the sound thread.
    SpscRing<kVoiceQueue> queued;  // owner -> sound thread
    SpscRing<kVoiceQueue> played;  // sound thread -> owner
    std::atomic<bool> paused{false};
    uint32_t playFrame = 0;  // frames of the front queued buffer already mixed

    // Owner's thread only.
    uint64_t id = 0;
    WaveDoneHandler onDone;
    std::deque<WaveHeader*> returned;  // played or reset, not yet reported
    uint32_t inFlight = 0;             // written and not yet reported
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
        if (voice_->inFlight == kVoiceQueue || !voice_->queued.Push(&header))
            return {kWaveErrorNoMemory, "Too many sound buffers are queued."};
        ++voice_->inFlight;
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
    while (WaveHeader* h = voice->played.TakeFront()) voice->returned.push_back(h);
}

void AudioMixer::ResetVoice(Voice* voice) {
    voice->paused.store(true);
    WaitForMixToEnd();
    // The sound thread skips a paused voice, so its queue is ours until we resume it.
    CollectPlayed(voice);
    while (WaveHeader* h = voice->queued.TakeFront()) voice->returned.push_back(h);
    voice->playFrame = 0;
    voice->paused.store(false);
}

void AudioMixer::DeliverCompletions() {
    struct Entry {
        Voice* voice;
        uint64_t id;
    };
    std::vector<Entry> snapshot;
    snapshot.reserve(open_.size());
    for (Voice* v : open_) snapshot.push_back({v, v->id});

    // A handler may close or open voices; check before each call that ours still exists.
    auto alive = [this](const Entry& e) {
        return std::find(open_.begin(), open_.end(), e.voice) != open_.end() && e.voice->id == e.id;
    };
    for (const Entry& e : snapshot) {
        if (!alive(e)) continue;
        CollectPlayed(e.voice);
        while (alive(e) && !e.voice->returned.empty()) {
            WaveHeader* h = e.voice->returned.front();
            e.voice->returned.pop_front();
            --e.voice->inFlight;
            if (e.voice->onDone) e.voice->onDone(h);
        }
    }
}

size_t AudioMixer::MixVoice(Voice* voice, int32_t* acc, size_t frames) {
    size_t pos = 0;
    while (pos < frames) {
        WaveHeader* h = voice->queued.Front();
        if (!h) break;
        const uint32_t total = h->bytesUsed / 4;
        const size_t take = std::min<size_t>(total - std::min(voice->playFrame, total), frames - pos);
        const int16_t* src = h->data + 2 * static_cast<size_t>(voice->playFrame);
        for (size_t k = 0; k < 2 * take; ++k) {
            // The owner may silence a queued buffer while it plays.
            acc[2 * pos + k] += std::atomic_ref<int16_t>(const_cast<int16_t&>(src[k]))
                                    .load(std::memory_order_relaxed);
        }
        voice->playFrame += static_cast<uint32_t>(take);
        pos += take;
        if (voice->playFrame >= total) {
            voice->queued.Pop();
            voice->played.Push(h);  // cannot be full: at most kVoiceQueue buffers in flight
            voice->playFrame = 0;
        }
    }
    return frames - pos;
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
    mixEpoch_.fetch_add(1);
    constexpr size_t kBlock = 256;
    int32_t acc[2 * kBlock];
    uint64_t underrun = 0;
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(kBlock, frames - done);
        std::fill_n(acc, 2 * n, 0);
        for (auto& slot : slots_) {
            Voice* voice = slot.load();
            if (!voice || voice->paused.load()) continue;
            underrun += MixVoice(voice, acc, n);
        }
        for (size_t k = 0; k < 2 * n; ++k)
            out[2 * done + k] = static_cast<int16_t>(std::clamp(acc[k], -32768, 32767));
        done += n;
    }
    framesMixed_.fetch_add(frames, std::memory_order_relaxed);
    if (underrun) underrunFrames_.fetch_add(underrun, std::memory_order_relaxed);
    mixEpoch_.fetch_add(1);
}

}  // namespace kestrix
