#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/adaptive_buffer.h"
#include "audio/audio_mixer.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace kestrix {

// The sound output on a PulseAudio server (PipeWire's too), through its own client library:
// the server's thread-driven stream pulls the mixer period by period. Unlike RtAudio's
// PulseAudio backend, which reports no underflow, it hears the server say that the stream ran
// dry: each time is counted on the mixer, and the stream is asked to keep one period more
// queued from then on (and one less after each half minute without). Its thread asks for
// real-time scheduling, where the system grants it.
class PulseOutput {
  public:
    static constexpr uint64_t kCalmFrames = 30 * 44'100;

    struct Buffering {
        uint32_t periodFrames;  // what the server asks for at a time
        uint32_t startFrames;   // queued ahead of what is heard, at first
        uint32_t maxFrames;     // the most it grows to
    };

    // The output on the default server's default sink; none, with the reason in *why, when no
    // server answers. Connects without starting a server.
    static std::unique_ptr<PulseOutput> Open(AudioMixer& mixer, const Buffering& buffering,
                                             std::string* why);
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // What the stream is asked to keep queued now.
    uint32_t BufferFrames() const { return bufferFrames_.load(std::memory_order_relaxed); }
    // The stream's latency as the server reports it, in frames; 0 while it has none to tell.
    long LatencyFrames() const;
    // Whether the stream's thread runs with real-time scheduling (known once it first ran).
    bool RealTime() const { return realTime_.load(std::memory_order_relaxed); }

  private:
    PulseOutput(AudioMixer& mixer, const Buffering& buffering);
    bool Connect(std::string* why);
    bool WaitUntilReady(std::string* why);
    void Requested(size_t bytes);
    void RanDry();
    void SetBuffer();
    void RequestRealTime();

    static void OnContextState(pa_context*, void* self);
    static void OnStreamState(pa_stream*, void* self);
    static void OnWritable(pa_stream*, size_t bytes, void* self);
    static void OnUnderflow(pa_stream*, void* self);

    AudioMixer& mixer_;
    const uint32_t periodFrames_;
    AdaptiveBuffer buffer_;  // the stream's thread only, once connected
    std::atomic<uint32_t> bufferFrames_;
    std::atomic<bool> realTime_{false};
    bool realTimeAsked_ = false;   // the stream's thread only
    uint64_t framesSinceDry_ = 0;  // the stream's thread only
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
};

}  // namespace kestrix
