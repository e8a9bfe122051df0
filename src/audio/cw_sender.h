#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/cw_morse_code.h"
#include "audio/sample_memory.h"
#include "audio/wave_out.h"

namespace kestrix {

enum class WSampleRate { sr8000, sr11025, sr22050, sr44100 };
enum SigStrength { S0, S1, S2, S3, S4, S5, S6, S7, S8, S9 };

// Signal level (peak amplitude of the keyed tone) of a strength; -1 above S9.
int SignalLevelOf(SigStrength strength);

// One Morse voice: turns a text into keyed audio with noise and an interfering tone, one
// piece (character, word space or idle unit) per buffer, and plays it on a wave-out voice.
// While open without a text it keeps the voice fed with idle units, so its noise goes on
// between messages. Each completion brings the next piece; on a device that keeps a span of
// time queued ahead (the mixer's timeline), further pieces follow until the span is full,
// which is why a sender has more buffers than the two or four in flight it would otherwise
// need. All calls are made from the owner's thread.
class TCWSender {
public:
    using Event = std::function<void(TCWSender&)>;

    // Enough for the mixer's timeline at 60 WPM even with a lead of 200 ms: twelve idle
    // units in flight, and two more after a Stop. Only the first few are ever used with the
    // usual lead, and sample memory is committed only where pieces are written.
    static constexpr int kBufferCount = 16;
    static constexpr uint32_t kBufferSize = 3'528'000;  // 882 000 frames: 20 s
    static constexpr unsigned kWomDone = 0x3BD;

    // Buffer state words.
    static constexpr uintptr_t kBufferFree = 0;
    static constexpr uintptr_t kBufferQueued = 1;
    static constexpr uintptr_t kBufferQueuedEnd = 3;

    explicit TCWSender(SoundDevice& device, uint32_t noiseSeed = 0x9E3779B9u);
    ~TCWSender();
    TCWSender(const TCWSender&) = delete;
    TCWSender& operator=(const TCWSender&) = delete;

    // Properties.
    std::string Name;
    intptr_t Tag = 0;
    WSampleRate SampleRate = WSampleRate::sr44100;
    bool UseCallbacks = false;
    int Speed = 15;
    int QRMToneAmplitude = 0;
    int QRMTonePitch = 575;
    bool Buzz = false;
    bool Staccato = false;
    bool Chirp = false;
    bool EnableLeft = false;
    bool EnableRight = false;

    const std::string& TextToSend() const { return text_; }
    int Pitch() const { return pitch_; }
    bool Connected() const { return connected_; }
    SigStrength Amplitude() const { return amplitude_; }
    int Noise() const { return noise_; }
    int SignalLevel() const { return signalLevel_; }
    int CharacterIndex() const { return charIndex_; }

    // Events; each carries only the sender.
    Event OnStop;
    Event OnStart;
    Event MorseSent;
    // Sees each text handed over to be keyed, as it is handed over: lets an observer (a
    // headless operator, a test) hear what a voice sends. The trainer itself never sets it.
    std::function<void(TCWSender&, const std::string&)> TextHandedOver;

    // Operations.
    void SetCodeString(const std::string& text);
    void ResetCodeString(const std::string& text);
    void Stop();
    void Close();
    void Open();
    void SetConnected(bool connected);
    void SetNoiseLevel(int level);
    void SetSigStrength(SigStrength strength);
    void SetPitch(int hz) { pitch_ = hz; }

    WaveHeader* FindEmptyBuffer();
    void SilenceOutput();
    // True if a piece was queued.
    bool SendCharacter();
    void DoCallback(unsigned message, WaveHeader* header);

    // Test access to the buffers.
    const WaveHeader& Buffer(int i) const { return headers_[i]; }

private:
    CWRenderSettings RenderSettings() const;
    // The two pieces that start the flow, then as many as the device wants ahead.
    void QueueFirstPieces();
    void FillAhead();
    // Takes back the idle pieces queued behind the sound already placed, so that a new
    // message follows that sound at once.
    void RetractIdlePieces();
    size_t IndexOf(const WaveHeader& header) const {
        return static_cast<size_t>(&header - headers_.data());
    }

    SoundDevice& device_;
    std::unique_ptr<WaveOut> waveOut_;
    bool deviceOpen_ = false;
    std::array<WaveHeader, kBufferCount> headers_{};
    std::array<SampleMemory, kBufferCount> memory_;
    // Per buffer: it holds an idle piece without the end mark; it was taken back.
    std::array<bool, kBufferCount> idle_{};
    std::array<bool, kBufferCount> retracted_{};
    NoiseSource noiseSource_;

    std::string text_;
    int charIndex_ = 0;
    int pitch_ = 550;
    bool connected_ = false;
    SigStrength amplitude_ = S0;
    int noise_ = 0;
    int signalLevel_ = 16000;
};

}  // namespace kestrix
