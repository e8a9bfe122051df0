#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "audio/wave_out.h"

namespace kestrix::testing {

class ManualSoundDevice;

// A wave-out voice that plays only when the test says so: Finish moves queued buffers to
// the played list, Deliver reports them to the owner (as the event loop would).
class ManualWaveOut final : public WaveOut {
public:
    explicit ManualWaveOut(ManualSoundDevice& device) : device_(device) {}

    WaveStatus Open(WaveDoneHandler onDone) override;
    WaveStatus Prepare(WaveHeader&) override { return prepareResult; }
    WaveStatus Unprepare(WaveHeader&) override { return unprepareResult; }
    WaveStatus Write(WaveHeader& header) override;
    void Reset() override;
    void Close() override;

    // Plays the first `n` queued buffers (fewer if fewer are queued).
    void Finish(size_t n = 1);
    // Reports every played buffer, in order.
    void Deliver();
    // Finish(1) then Deliver(); returns the buffer that played, or nullptr.
    WaveHeader* PlayOne();

    std::deque<WaveHeader*> queued;
    std::deque<WaveHeader*> played;
    bool open = false;
    int resets = 0;
    int closes = 0;
    std::vector<WaveHeader*> written;      // every Write, in order
    std::vector<uint32_t> writtenBytes;    // the length of each, when it was written
    bool insideCall = false;           // true while Write or Reset runs

    WaveStatus openResult, prepareResult, unprepareResult, writeResult;

private:
    ManualSoundDevice& device_;
    WaveDoneHandler onDone_;
};

class ManualSoundDevice final : public SoundDevice {
public:
    std::unique_ptr<WaveOut> NewWaveOut() override;
    // The most recently made voice.
    ManualWaveOut& Last() { return *voices.back(); }
    std::vector<ManualWaveOut*> voices;
};

}  // namespace kestrix::testing
