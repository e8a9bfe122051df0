/*
 * Lets a test drive audio playback by hand. Write only queues a header, and nothing plays until
 * Finish or Reset moves queued headers to the played list. Deliver then hands each played header
 * to the done handler given at Open, in order, while the voice stays open. Close drops both lists,
 * so no report follows it.
 */
#include "support/manual_sound_device.h"

namespace kestrix::testing {

WaveStatus ManualWaveOut::Open(WaveDoneHandler onDone) {
    onDone_ = std::move(onDone);
    open = true;
    return openResult;
}

WaveStatus ManualWaveOut::Write(WaveHeader& header) {
    // A failing Write records nothing and queues nothing.
    if (!writeResult.ok()) return writeResult;
    written.push_back(&header);
    // The byte count is copied now because the owner may refill the header before the test reads
    // it.
    writtenBytes.push_back(header.bytesUsed);
    queued.push_back(&header);
    return {};
}

void ManualWaveOut::Reset() {
    ++resets;
    // Reset marks everything played but reports nothing until Deliver runs.
    while (!queued.empty()) {
        played.push_back(queued.front());
        queued.pop_front();
    }
}

void ManualWaveOut::Close() {
    ++closes;
    open = false;
    queued.clear();
    played.clear();
}

void ManualWaveOut::Finish(size_t n) {
    while (n-- > 0 && !queued.empty()) {
        played.push_back(queued.front());
        queued.pop_front();
    }
}

void ManualWaveOut::Deliver() {
    // Open is checked on every pass, so a handler that closes the voice stops later reports.
    while (open && !played.empty()) {
        WaveHeader* h = played.front();
        played.pop_front();
        if (onDone_) onDone_(h);
    }
}

WaveHeader* ManualWaveOut::PlayOne() {
    if (queued.empty()) return nullptr;
    // The front header is taken before Finish pops it from the queue.
    WaveHeader* h = queued.front();
    Finish(1);
    Deliver();
    return h;
}

std::unique_ptr<WaveOut> ManualSoundDevice::NewWaveOut() {
    auto voice = std::make_unique<ManualWaveOut>(*this);
    // The device keeps only a raw pointer, and the caller owns the voice.
    voices.push_back(voice.get());
    return voice;
}

}  // namespace kestrix::testing
