/*
 * Plays the mixer through a PulseAudio playback stream driven by the library's threaded main loop.
 * Connecting creates the loop, context and stream and, holding the loop lock, sleeps until each
 * reports ready; the state callbacks only wake that wait. From then on the server's write callback
 * pulls mixer frames on the loop thread, and its underflow callback grows the adaptive buffer,
 * which shrinks after a calm spell. Buffer, calm counter and real-time attempt belong to that
 * thread; the owner reads the buffer size and scheduling result through atomics.
 */
#include "audio/pulse/pulse_output.h"

#include <pthread.h>
#include <pulse/pulseaudio.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>

#include "audio/morse_table.h"

namespace kestrix {

namespace {

constexpr uint32_t kFrameBytes = 4;  // 16-bit stereo
// Round-robin just below PulseAudio's own real-time threads (priority 5 by default), so the
// server still mixes first.
constexpr int kRealTimePriority = 4;
// Where real-time scheduling is refused: the nice value the sound server's threads ask for.
constexpr int kFallbackNice = -11;

pa_buffer_attr Attributes(uint32_t frames, uint32_t periodFrames) {
    pa_buffer_attr attr;
    // Left at -1 (the server's default) are the overall limit, the amount held before playback
    // starts, and fragsize, which concerns recording only.
    attr.maxlength = static_cast<uint32_t>(-1);
    // With PA_STREAM_ADJUST_LATENCY this is the latency the server keeps in all, its own
    // buffer included.
    attr.tlength = frames * kFrameBytes;
    attr.prebuf = static_cast<uint32_t>(-1);
    // The server asks for data in amounts of at least this much; a 441-frame period gives 1764
    // bytes.
    attr.minreq = periodFrames * kFrameBytes;
    attr.fragsize = static_cast<uint32_t>(-1);
    return attr;
}

// Holds the main loop's lock while it lives.
class LoopLock {
  public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

}  // namespace

PulseOutput::PulseOutput(AudioMixer& mixer, const Buffering& buffering)
    : mixer_(mixer),
      periodFrames_(buffering.periodFrames),
      buffer_(buffering.startFrames, buffering.periodFrames, buffering.maxFrames),
      bufferFrames_(buffering.startFrames) {}

std::unique_ptr<PulseOutput> PulseOutput::Open(AudioMixer& mixer, const Buffering& buffering,
                                               std::string* why) {
    // On failure this pointer's deletion runs the destructor, which releases whatever Connect had
    // created so far.
    std::unique_ptr<PulseOutput> output(new PulseOutput(mixer, buffering));
    if (!output->Connect(why)) return nullptr;
    return output;
}

bool PulseOutput::Connect(std::string* why) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) {
        *why = "no PulseAudio main loop";
        return false;
    }
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Kestrix");
    if (!context_) {
        *why = "no PulseAudio context";
        return false;
    }
    pa_context_set_state_callback(context_, &OnContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        *why = pa_strerror(pa_context_errno(context_));
        return false;
    }
    if (pa_threaded_mainloop_start(loop_) < 0) {
        *why = "the PulseAudio main loop did not start";
        return false;
    }
    // pa_threaded_mainloop_wait needs the lock and releases it while asleep; OnContextState
    // signals on every state change to wake it.
    LoopLock lock(loop_);
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY) break;
        if (!PA_CONTEXT_IS_GOOD(state)) {
            *why = pa_strerror(pa_context_errno(context_));
            return false;
        }
        pa_threaded_mainloop_wait(loop_);
    }
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kSampleRate, 2};
    stream_ = pa_stream_new(context_, "Kestrix", &spec, nullptr);
    if (!stream_) {
        *why = pa_strerror(pa_context_errno(context_));
        return false;
    }
    pa_stream_set_state_callback(stream_, &OnStreamState, this);
    pa_stream_set_write_callback(stream_, &OnWritable, this);
    pa_stream_set_underflow_callback(stream_, &OnUnderflow, this);
    const pa_buffer_attr attr = Attributes(buffer_.Frames(), periodFrames_);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0) {
        *why = pa_strerror(pa_context_errno(context_));
        return false;
    }
    return WaitUntilReady(why);
}

bool PulseOutput::WaitUntilReady(std::string* why) {
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        if (state == PA_STREAM_READY) return true;
        if (!PA_STREAM_IS_GOOD(state)) {
            *why = pa_strerror(pa_context_errno(context_));
            return false;
        }
        pa_threaded_mainloop_wait(loop_);
    }
}

PulseOutput::~PulseOutput() {
    // Stopping the loop joins its thread: no callback runs after it.
    if (loop_) pa_threaded_mainloop_stop(loop_);
    // Stream, then context, then the loop whose API they were created on.
    if (stream_) {
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (loop_) pa_threaded_mainloop_free(loop_);
}

long PulseOutput::LatencyFrames() const {
    LoopLock lock(loop_);
    pa_usec_t usec = 0;
    int negative = 0;
    // A failed query or a negative latency reports 0; 50,000 µs gives 50000 × 44100 / 1,000,000 =
    // 2205 frames.
    if (pa_stream_get_latency(stream_, &usec, &negative) < 0 || negative) return 0;
    return static_cast<long>(usec * kSampleRate / 1'000'000);
}

void PulseOutput::OnContextState(pa_context*, void* self) {
    pa_threaded_mainloop_signal(static_cast<PulseOutput*>(self)->loop_, 0);
}

void PulseOutput::OnStreamState(pa_stream*, void* self) {
    pa_threaded_mainloop_signal(static_cast<PulseOutput*>(self)->loop_, 0);
}

void PulseOutput::OnWritable(pa_stream*, size_t bytes, void* self) {
    static_cast<PulseOutput*>(self)->Requested(bytes);
}

void PulseOutput::OnUnderflow(pa_stream*, void* self) {
    static_cast<PulseOutput*>(self)->RanDry();
}

void PulseOutput::Requested(size_t bytes) {
    // Reached first on the loop thread, so the scheduling change applies to that thread.
    if (!realTimeAsked_) RequestRealTime();
    // A period at a time, so that the owner is woken as each one lets go of buffers.
    const size_t period = static_cast<size_t>(periodFrames_) * kFrameBytes;
    while (bytes >= kFrameBytes) {
        void* data = nullptr;
        size_t size = std::min(bytes, period);
        if (pa_stream_begin_write(stream_, &data, &size) < 0 || !data) return;
        // The server may offer a buffer of another size; it is cut to whole frames not above what
        // was asked. Example: 5000 bytes with a 1764-byte period go out as 1764, 1764 and 1472.
        size = std::min(size, bytes) / kFrameBytes * kFrameBytes;
        // An offer under one frame is given back so that no write stays open.
        if (size == 0) {
            pa_stream_cancel_write(stream_);
            return;
        }
        mixer_.Mix(static_cast<int16_t*>(data), size / kFrameBytes);
        if (pa_stream_write(stream_, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
        bytes -= size;
        framesSinceDry_ += size / kFrameBytes;
    }
    // kCalmFrames is 30 s at 44.1 kHz; reaching it without an underflow steps the buffer down once
    // and starts the count again.
    if (framesSinceDry_ >= kCalmFrames) {
        framesSinceDry_ = 0;
        if (buffer_.Shrink()) SetBuffer();
    }
}

void PulseOutput::RanDry() {
    mixer_.CountDeviceUnderflow();
    // Restarting the count means a shrink waits a full calm period after the latest underflow.
    framesSinceDry_ = 0;
    if (buffer_.Grow()) SetBuffer();
}

void PulseOutput::SetBuffer() {
    // Published before the request, so BufferFrames shows the new target at once; the operation is
    // dropped without waiting for its result.
    bufferFrames_.store(buffer_.Frames(), std::memory_order_relaxed);
    const pa_buffer_attr attr = Attributes(buffer_.Frames(), periodFrames_);
    if (pa_operation* op = pa_stream_set_buffer_attr(stream_, &attr, nullptr, nullptr))
        pa_operation_unref(op);
}

void PulseOutput::RequestRealTime() {
    // Set first so the attempt is made once, whether or not it succeeds; realTime_ stays false
    // when only the nice value is lowered.
    realTimeAsked_ = true;
    sched_param param{};
    param.sched_priority = kRealTimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0) {
        realTime_.store(true, std::memory_order_relaxed);
        return;
    }
    // Linux keeps nice values per thread; this one was made before the process raised its own.
    setpriority(PRIO_PROCESS, 0, kFallbackNice);
}

}  // namespace kestrix
