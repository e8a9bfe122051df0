#pragma once

#include <cstdint>

#include "audio/morse_table.h"

namespace kestrix {

// Everything a piece is rendered with; read from the sender when the piece is made.
struct CWRenderSettings {
    int speed = 15;
    bool enableLeft = false;
    bool enableRight = false;
    bool buzz = false;
    bool staccato = false;
    bool chirp = false;
    int qrmTonePitch = 575;
    int qrmToneAmplitude = 0;
    int noise = 0;
    int signalLevel = 16000;
    int pitch = 550;
};

// Phases that run on across pieces and across senders, so the QRM tone and the buzz
// sound continuous whichever voice renders next.
struct CWSharedPhases {
    double qrm = 0.0;
    double buzz = 0.0;
};
CWSharedPhases& SharedPhases();

// Uniform integers for receiver noise; a tiny generator with its own state so that each
// sender's noise is reproducible.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    // Uniform in [0, m) for m > 0.
    uint32_t Below(uint32_t m) {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<uint32_t>((static_cast<uint64_t>(state_) * m) >> 32);
    }

private:
    uint32_t state_;
};

// Renders one piece (one character, word space or idle unit) into interleaved stereo
// samples: every sample of the piece is written, whatever the buffer held. The piece is cut
// at the end of the buffer if it would not fit.
class CWMorseCode {
public:
    CWMorseCode(const MorseTableEntry& entry, const CWRenderSettings& settings, int16_t* buffer,
                int bufferFrames, NoiseSource& noise);

    // Frames the piece occupies (0 for speeds of 0 or less).
    int PieceFrames() const { return frames_; }
    void Render();

private:
    static constexpr int kBlock = 256;  // frames worked on at a time

    // Adds values[j] to frame start + j in the enabled channels.
    void AddSamples(int start, const int* values, int count);
    void RenderNoise();
    void RenderQrmTone();
    void RenderMark(int start, int length);

    const MorseTableEntry& entry_;
    const CWRenderSettings& s_;
    int16_t* buffer_;
    NoiseSource& noise_;
    int unit_ = 0;
    int frames_ = 0;
};

}  // namespace kestrix
