#include "audio/cw_morse_code.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrix {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kBuzzIncrement = kTwoPi * 25.0 / kSampleRate;

void Wrap(double& phase) {
    if (phase > kTwoPi) phase -= kTwoPi;
}
}  // namespace

CWSharedPhases& SharedPhases() {
    static CWSharedPhases phases;
    return phases;
}

uint32_t NoiseSource::Below(uint32_t m) {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<uint32_t>((static_cast<uint64_t>(state_) * m) >> 32);
}

CWMorseCode::CWMorseCode(const MorseTableEntry& entry, const CWRenderSettings& settings,
                         int16_t* buffer, int bufferFrames, NoiseSource& noise)
    : entry_(entry), s_(settings), buffer_(buffer), noise_(noise) {
    if (s_.speed <= 0) return;
    unit_ = UnitFrames(s_.speed);
    frames_ = std::min(PieceUnits(entry_.Pattern) * unit_, std::max(bufferFrames, 0));
}

void CWMorseCode::AddSample(int frame, int value) {
    // 16-bit two's-complement add, as the sound card would sum it.
    auto add = [value](int16_t& sample) {
        sample = static_cast<int16_t>(static_cast<uint16_t>(sample) + static_cast<uint16_t>(value));
    };
    if (s_.enableLeft) add(buffer_[2 * frame]);
    if (s_.enableRight) add(buffer_[2 * frame + 1]);
}

void CWMorseCode::Render() {
    if (frames_ == 0) return;
    if (s_.noise != 0 && s_.signalLevel > 0) RenderNoise();
    if (s_.qrmToneAmplitude != 0 && s_.signalLevel > 0) RenderQrmTone();
    for (const MorseMark& mark : PieceLayout(entry_.Pattern, unit_).marks) {
        if (mark.start >= frames_) break;
        RenderMark(mark.start, std::min(mark.length, frames_ - mark.start));
    }
}

void CWMorseCode::RenderNoise() {
    const int m = (400 * s_.noise) / 64;
    int value = 0;
    for (int frame = 0; frame < frames_; ++frame) {
        if (frame % 8 == 0) {
            int r = m > 0 ? static_cast<int>(noise_.Below(static_cast<uint32_t>(m))) : 0;
            value = 200 * s_.noise - 64 * r;
        }
        // Noise replaces whatever is there: it is the floor the other sounds add to.
        if (s_.enableLeft) buffer_[2 * frame] = static_cast<int16_t>(value);
        if (s_.enableRight) buffer_[2 * frame + 1] = static_cast<int16_t>(value);
    }
}

void CWMorseCode::RenderQrmTone() {
    double& phase = SharedPhases().qrm;
    const double increment = kTwoPi * s_.qrmTonePitch / kSampleRate;
    for (int frame = 0; frame < frames_; ++frame) {
        AddSample(frame, static_cast<int>(std::sin(phase) * s_.qrmToneAmplitude));
        phase += increment;
        Wrap(phase);
    }
}

void CWMorseCode::RenderMark(int start, int n) {
    const int level = s_.signalLevel;
    const int step = std::max(level / 400, 1);
    const int riseUntil = n - level / step;
    const int staccatoPeak = (7 * n) / 12;
    // Marks shorter than 75 frames still chirp, one hertz a frame.
    const int chirpFrames = std::max(n / 75, 1);
    double& buzzPhase = SharedPhases().buzz;
    double tonePhase = 0.0;
    int envelope = 0;

    for (int i = 0; i < n; ++i) {
        double s = std::sin(tonePhase);
        if (s_.buzz) s *= std::sin(buzzPhase);
        int sample = static_cast<int>(envelope * s);

        bool rising = s_.staccato ? i < staccatoPeak : i < riseUntil;
        if (rising) {
            if (envelope < level) envelope += step;
        } else if (envelope > 0) {
            envelope -= step;
        }

        AddSample(start + i, std::clamp(sample, -32000, 32000));

        int f = s_.chirp ? s_.pitch + i / chirpFrames : s_.pitch;
        tonePhase += kTwoPi * f / kSampleRate;
        if (s_.buzz) buzzPhase += kBuzzIncrement;
        Wrap(tonePhase);
        Wrap(buzzPhase);
    }
}

}  // namespace kestrix
