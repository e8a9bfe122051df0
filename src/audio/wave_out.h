#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrix {

// One buffer of interleaved stereo 16-bit samples handed to a wave-out voice.
struct WaveHeader {
    int16_t* data = nullptr;
    uint32_t bufferLength = 0;   // bytes of sample memory
    uint32_t bytesUsed = 0;      // bytes of the piece it holds, from the start
    uintptr_t user = 0;          // owner's state word; the device never touches it
};

// Result of a wave-out call. Codes 1 to 20 are general errors that the caller reports;
// codes above 20 are device-specific and are not reported (as with the wave-out API).
struct WaveStatus {
    int code = 0;
    std::string text;  // what the system says about the failure
    bool ok() const { return code == 0; }
};

inline constexpr int kWaveErrorGeneric = 1;     // unspecified failure
inline constexpr int kWaveErrorBadDevice = 2;   // no such device / device lost
inline constexpr int kWaveErrorNotEnabled = 3;  // device is not open
inline constexpr int kWaveErrorNoMemory = 7;    // queue full
inline constexpr int kWaveErrorInvalid = 11;    // bad buffer

using WaveDoneHandler = std::function<void(WaveHeader*)>;

// One voice on a sound device, as a sender sees it. Buffers are played in the order
// written, without gaps between them. Each written buffer is reported done exactly once,
// in order, through the handler given to Open, and always later, from the owner's event
// loop: never from inside Write or Reset.
class WaveOut {
public:
    virtual ~WaveOut() = default;

    virtual WaveStatus Open(WaveDoneHandler onDone) = 0;
    virtual WaveStatus Prepare(WaveHeader&) { return {}; }
    virtual WaveStatus Unprepare(WaveHeader&) { return {}; }
    virtual WaveStatus Write(WaveHeader& header) = 0;
    // Stops playback at once; every queued buffer comes back done.
    virtual void Reset() = 0;
    // Stops playback and forgets the voice; nothing queued is reported any more.
    virtual void Close() = 0;

    // Mutes at once everything queued on the voice, the buffer playing included. False when
    // the device leaves that to the owner, who then clears the queued buffers itself; a device
    // that reads buffers on a thread of its own must do it here, as those writes would race.
    virtual bool SilenceQueued() { return false; }
    // True while the voice wants a further buffer now, beyond the one that each completion
    // brings: a device that keeps a span of time queued ahead says so. Depends only on what
    // the owner has written and been told, never on how far the device has played.
    virtual bool WantsMore() const { return false; }
    // Takes back buffers from the end of the queue, newest first, while `retractable` holds
    // for them and they begin late enough after the current event that the device cannot have
    // begun to play them; the next buffer goes where the first of them began. Each comes back
    // done later, as a reset buffer would. So a new message need not wait behind sound that
    // only filled the time. A device without a timeline takes nothing back.
    virtual std::vector<WaveHeader*> RetractTail(
        const std::function<bool(const WaveHeader&)>& /*retractable*/) {
        return {};
    }
};

// Makes wave-out voices: the mixer device, the virtual device, the null device.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual std::unique_ptr<WaveOut> NewWaveOut() = 0;
};

}  // namespace kestrix
