#pragma once

#include <cstdint>

#include "audio/audio_mixer.h"
#include "platform/clock.h"

namespace kestrix {

// Time as the sound timeline tells it: the clock reads the frame of the event being handled,
// so timers, countdowns and log times follow the audio the user hears, and a replay on
// another device (or none) sees the very same times.
class FrameClock final : public Clock {
public:
    // What the clock reads at frame `frame`; whole seconds begin there.
    struct Origin {
        int64_t frame = 0;
        uint32_t tickCount = 0;
        int64_t wallSecond = 0;
        TimeOfDay localTime;
    };

    FrameClock(const AudioMixer& mixer, const Origin& origin);
    // Another clock's reading now, placed at the mixer's current event frame.
    static Origin OriginNow(const AudioMixer& mixer, const Clock& clock);

    uint32_t TickCount() const override;
    int64_t WallSecond() const override;
    TimeOfDay LocalTime() const override;

    const Origin& GetOrigin() const { return origin_; }

private:
    int64_t ElapsedFrames() const;

    const AudioMixer& mixer_;
    Origin origin_;
};

}  // namespace kestrix
