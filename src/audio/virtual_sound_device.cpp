#include "audio/virtual_sound_device.h"

#include "audio/morse_table.h"

namespace kestrix {

VirtualSoundDevice::VirtualSoundDevice(VirtualClock* clock) : clock_(clock) {}

VirtualSoundDevice::~VirtualSoundDevice() { StopRecording(nullptr); }

bool VirtualSoundDevice::StartRecording(const std::string& wavPath, std::string* error) {
    return wav_.Open(wavPath, error);
}

bool VirtualSoundDevice::StopRecording(std::string* error) { return wav_.Close(error); }

void VirtualSoundDevice::RunChunk() {
    // What nobody keeps need not be summed: the voices still play through on the timeline.
    const bool kept = capture_ || wav_.IsOpen();
    chunk_.resize(2 * chunkFrames_);
    mixer_.Mix(kept ? chunk_.data() : nullptr, chunkFrames_);
    if (wav_.IsOpen()) wav_.Append(chunk_.data(), chunkFrames_);
    if (capture_) captured_.insert(captured_.end(), chunk_.begin(), chunk_.end());
    const uint64_t before = framesRun_;
    framesRun_ += chunkFrames_;
    if (clock_) {
        // From the total, so that the clock does not drift by rounding chunk after chunk.
        auto us = [](uint64_t f) { return static_cast<int64_t>(f * 1'000'000 / kSampleRate); };
        clock_->AdvanceMicroseconds(us(framesRun_) - us(before));
    }
    if (delivers_) mixer_.DeliverCompletions();
}

void VirtualSoundDevice::Run(uint64_t frames) {
    const uint64_t end = framesRun_ + frames;
    while (framesRun_ < end) RunChunk();
}

bool VirtualSoundDevice::RunUntil(const std::function<bool()>& done, uint64_t maxFrames) {
    const uint64_t end = framesRun_ + maxFrames;
    while (framesRun_ < end) {
        if (done()) return true;
        RunChunk();
    }
    return done();
}

}  // namespace kestrix
