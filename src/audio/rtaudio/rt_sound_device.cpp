#include "audio/rtaudio/rt_sound_device.h"

#include <rtaudio/RtAudio.h>

#include <chrono>
#include <string>
#include <vector>

#include "audio/morse_table.h"
#include "platform/notices.h"

#ifdef KESTRIX_HAVE_ALSA
#include <alsa/error.h>
#endif
#ifdef KESTRIX_HAVE_PULSE
#include "audio/pulse/pulse_output.h"
#else
namespace kestrix {
class PulseOutput {};  // built without PulseAudio's library: RtAudio alone
}  // namespace kestrix
#endif

namespace kestrix {

namespace {

int MixCallback(void* output, void*, unsigned int frames, double, RtAudioStreamStatus status,
                void* user) {
    auto* mixer = static_cast<AudioMixer*>(user);
    // The output ran dry before this call (ALSA, JACK, WASAPI, CoreAudio say so).
    if (status & RTAUDIO_OUTPUT_UNDERFLOW) mixer->CountDeviceUnderflow();
    mixer->Mix(static_cast<int16_t*>(output), frames);
    return 0;
}

#ifdef KESTRIX_HAVE_ALSA
// Whatever ALSA's library has to say (no card, a configuration it cannot evaluate) is said by
// the outcome: an output, or Kestrix's own notice that it runs without sound.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Round-robin below the sound server's own real-time threads; RtAudio keeps normal scheduling
// where the system refuses it.
constexpr int kRealTimePriority = 4;

// PulseAudio first (what Linux desktops run, PipeWire included), then the library's own order
// of what it was built with. Each is asked by name: left to choose, RtAudio probes them all
// with its warnings on.
std::vector<RtAudio::Api> ApisToTry() {
    std::vector<RtAudio::Api> compiled;
    RtAudio::getCompiledApi(compiled);
    std::vector<RtAudio::Api> order;
#ifndef KESTRIX_HAVE_PULSE
    for (RtAudio::Api api : compiled)
        if (api == RtAudio::LINUX_PULSE) order.push_back(api);
#endif
    for (RtAudio::Api api : compiled)
        if (api != RtAudio::LINUX_PULSE) order.push_back(api);
    return order;
}

}  // namespace

std::unique_ptr<RtSoundDevice> RtSoundDevice::Create() {
    std::unique_ptr<RtSoundDevice> device(new RtSoundDevice);
    if (!device->OpenOutput()) {
        ShowMessage("No sound output device was found, so Kestrix will run without sound.",
                    "Sound", NoticeKind::Warning);
        device->StartPacer();
    }
    return device;
}

std::unique_ptr<RtSoundDevice> RtSoundDevice::CreateNull() {
    std::unique_ptr<RtSoundDevice> device(new RtSoundDevice);
    device->StartPacer();
    return device;
}

bool RtSoundDevice::OpenOutput() {
#ifdef KESTRIX_HAVE_PULSE
    std::string why;
    pulse_ = PulseOutput::Open(
        mixer_, {kPeriodFrames, kPeriodFrames * kDevicePeriods, kMaxBufferFrames}, &why);
    if (pulse_) return true;
    DebugOutput("Sound output through PulseAudio not available: " + why);
#endif
#ifdef KESTRIX_HAVE_ALSA
    snd_lib_error_set_handler(&QuietAlsa);
#endif
    for (RtAudio::Api api : ApisToTry()) {
        try {
            auto rt = std::make_unique<RtAudio>(api);
            rt->showWarnings(false);
            if (rt->getDeviceCount() == 0) continue;
            RtAudio::StreamParameters params;
            params.deviceId = rt->getDefaultOutputDevice();
            params.nChannels = 2;
            RtAudio::StreamOptions options;
            options.streamName = "Kestrix";
            options.numberOfBuffers = kDevicePeriods;
            options.flags = RTAUDIO_SCHEDULE_REALTIME;
            options.priority = kRealTimePriority;
            unsigned int frames = kPeriodFrames;
            rt->openStream(&params, nullptr, RTAUDIO_SINT16, kSampleRate, &frames, &MixCallback,
                           &mixer_, &options);
            rt->startStream();
            rt_ = std::move(rt);
            return true;
        } catch (const RtAudioError& e) {
            DebugOutput(std::string("Sound output not available: ") + e.what());
        }
    }
    return false;
}

void RtSoundDevice::StartPacer() {
    pacer_ = std::thread([this] {
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::microseconds(1'000'000LL * kPeriodFrames / kSampleRate);
        auto next = Clock::now();
        while (!stopPacer_.load()) {
            mixer_.Mix(nullptr, kPeriodFrames);  // nobody hears it: the voices only move on
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
}

long RtSoundDevice::ReportedLatencyFrames() const {
#ifdef KESTRIX_HAVE_PULSE
    if (pulse_) return pulse_->LatencyFrames();
#endif
    if (!rt_) return 0;
    try {
        return rt_->getStreamLatency();
    } catch (const RtAudioError&) {
        return 0;
    }
}

RtSoundDevice::~RtSoundDevice() {
    pulse_.reset();
    if (rt_) {
        try {
            if (rt_->isStreamRunning()) rt_->stopStream();
            if (rt_->isStreamOpen()) rt_->closeStream();
        } catch (const RtAudioError&) {
            // Closing a device that vanished: nothing left to release.
        }
    }
    stopPacer_ = true;
    if (pacer_.joinable()) pacer_.join();
}

}  // namespace kestrix
