#pragma once

#include <QObject>
#include <QThread>
#include <QTimer>
#include <memory>

#include "audio/audio_mixer.h"
#include "audio/wave_out.h"

namespace kestrix {

class SoundThreadWorker;

// The real sound output: all voices are mixed into one 44.1 kHz stereo 16-bit stream that
// a QAudioSink pulls on its own thread. Played buffers are handed back on the thread that
// created the device, from its event loop. Without a sound output device the same mixer is
// paced in real time and its output dropped (the null device), after one notice.
class QtSoundDevice final : public QObject, public SoundDevice {
public:
    // Opens the default output; falls back to the null device when there is none.
    static std::unique_ptr<QtSoundDevice> Create();
    // A null device on purpose (tests, machines without sound).
    static std::unique_ptr<QtSoundDevice> CreateNull();
    ~QtSoundDevice() override;

    std::unique_ptr<WaveOut> NewWaveOut() override { return mixer_.NewWaveOut(); }
    bool IsNull() const { return null_; }
    AudioMixer& Mixer() { return mixer_; }

private:
    explicit QtSoundDevice(bool wantReal);

    AudioMixer mixer_;
    QThread thread_;
    SoundThreadWorker* worker_ = nullptr;  // lives on thread_
    QTimer deliverTimer_;
    bool null_ = true;
};

}  // namespace kestrix
