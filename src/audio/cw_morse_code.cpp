#include "audio/cw_morse_code.h"

#include <algorithm>
#include <cstring>

#include "audio/tone_sines.h"

namespace kestrix {

namespace {
constexpr double kBuzzIncrement = kTwoPi * 25.0 / kSampleRate;

// The envelope of a mark before the step of frame i: it climbs by `step` a frame while below
// the level, up to frame `peak`, then falls by `step` a frame until it is 0. In closed form,
// so that a block of frames is worked out without a chain from frame to frame.
struct MarkEnvelope {
    int step, peak, top, peakValue;
    MarkEnvelope(int level, int stepSize, int peakFrame)
        : step(stepSize),
          peak(peakFrame),
          top(level > 0 ? (level + stepSize - 1) / stepSize : 0),  // rising steps at most
          peakValue(std::min(std::max(peakFrame, 0), top) * stepSize) {}
    int At(int i) const {
        return i < peak ? std::min(i, top) * step : std::max(peakValue - (i - peak) * step, 0);
    }
};
}  // namespace

CWSharedPhases& SharedPhases() {
    static CWSharedPhases phases;
    return phases;
}

CWMorseCode::CWMorseCode(const MorseTableEntry& entry, const CWRenderSettings& settings,
                         int16_t* buffer, int bufferFrames, NoiseSource& noise)
    : entry_(entry), s_(settings), buffer_(buffer), noise_(noise) {
    if (s_.speed <= 0) return;
    unit_ = UnitFrames(s_.speed);
    frames_ = std::min(PieceUnits(entry_.Pattern) * unit_, std::max(bufferFrames, 0));
}

void CWMorseCode::AddSamples(int start, const int* values, int count) {
    // 16-bit two's-complement adds, as the sound card would sum them.
    auto add = [](int16_t& sample, int value) {
        sample = static_cast<int16_t>(static_cast<uint16_t>(sample) + static_cast<uint16_t>(value));
    };
    int16_t* frame = buffer_ + 2 * start;
    if (s_.enableLeft && s_.enableRight) {
        for (int j = 0; j < count; ++j) {
            add(frame[2 * j], values[j]);
            add(frame[2 * j + 1], values[j]);
        }
    } else if (s_.enableLeft || s_.enableRight) {
        int16_t* channel = frame + (s_.enableLeft ? 0 : 1);
        for (int j = 0; j < count; ++j) add(channel[2 * j], values[j]);
    }
}

void CWMorseCode::Render() {
    if (frames_ == 0) return;
    if (s_.noise != 0 && s_.signalLevel > 0)
        RenderNoise();
    else
        std::memset(buffer_, 0, static_cast<size_t>(frames_) * 4);
    if (s_.qrmToneAmplitude != 0 && s_.signalLevel > 0) RenderQrmTone();
    for (const MorseMark& mark : PieceLayout(entry_.Pattern, unit_).marks) {
        if (mark.start >= frames_) break;
        RenderMark(mark.start, std::min(mark.length, frames_ - mark.start));
    }
}

void CWMorseCode::RenderNoise() {
    const int m = (400 * s_.noise) / 64;
    for (int block = 0; block < frames_; block += 8) {
        const int r = m > 0 ? static_cast<int>(noise_.Below(static_cast<uint32_t>(m))) : 0;
        const auto value = static_cast<int16_t>(200 * s_.noise - 64 * r);
        // Noise replaces whatever is there: it is the floor the other sounds add to. A channel
        // that is not enabled stays silent.
        const int16_t left = s_.enableLeft ? value : 0;
        const int16_t right = s_.enableRight ? value : 0;
        const int end = std::min(block + 8, frames_);
        for (int frame = block; frame < end; ++frame) {
            buffer_[2 * frame] = left;
            buffer_[2 * frame + 1] = right;
        }
    }
}

void CWMorseCode::RenderQrmTone() {
    double& phase = SharedPhases().qrm;
    const double increment = kTwoPi * s_.qrmTonePitch / kSampleRate;
    double phases[kBlock];
    int values[kBlock];
    for (int base = 0; base < frames_; base += kBlock) {
        const int n = std::min(kBlock, frames_ - base);
        for (int j = 0; j < n; ++j) {
            phases[j] = phase;
            phase += increment;
            WrapPhase(phase);
        }
        TruncatedSinesTimes(phases, n, s_.qrmToneAmplitude, values);
        AddSamples(base, values, n);
    }
}

void CWMorseCode::RenderMark(int start, int n) {
    const int level = s_.signalLevel;
    const int step = std::max(level / 400, 1);
    const MarkEnvelope envelope(level, step, s_.staccato ? (7 * n) / 12 : n - level / step);
    // Marks shorter than 75 frames still chirp, one hertz a frame.
    const double* sines = MarkSines(s_.pitch, s_.chirp ? std::max(n / 75, 1) : 0, n);
    double& buzzPhase = SharedPhases().buzz;
    int envelopes[kBlock];
    double buzzPhases[kBlock];
    int values[kBlock];

    for (int base = 0; base < n; base += kBlock) {
        const int count = std::min(kBlock, n - base);
        const double* s = sines + base;
        if (s_.buzz) {
            for (int j = 0; j < count; ++j) {
                envelopes[j] = envelope.At(base + j);
                buzzPhases[j] = buzzPhase;
                buzzPhase += kBuzzIncrement;
                WrapPhase(buzzPhase);
            }
            TruncatedSineProducts(envelopes, s, buzzPhases, count, values);
            for (int j = 0; j < count; ++j) values[j] = std::clamp(values[j], -32000, 32000);
        } else {
            for (int j = 0; j < count; ++j) {
                const int sample = static_cast<int>(envelope.At(base + j) * s[j]);
                values[j] = std::clamp(sample, -32000, 32000);
            }
        }
        AddSamples(start + base, values, count);
    }
}

}  // namespace kestrix
