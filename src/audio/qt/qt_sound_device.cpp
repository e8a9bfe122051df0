/*
 * Runs the mixer on a dedicated sound thread: a worker moved there either plays it through a
 * QAudioSink pulling MixerSource or, with no usable output, paces it against a clock and discards
 * the samples. The constructor blocks until the worker has started, so it knows which of the two
 * it got. A 5 ms timer on the creating thread calls DeliverCompletions there, which is where
 * played buffers reach their owners. Teardown runs in reverse: stop delivering, stop the worker on
 * its own thread, join the thread, delete the worker.
 */
#include "audio/qt/qt_sound_device.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <vector>

#include "audio/morse_table.h"
#include "platform/notices.h"

namespace kestrix {

namespace {

// What the sink pulls: the mixer's next frames, always as many as asked for.
class MixerSource final : public QIODevice {
public:
    explicit MixerSource(AudioMixer& mixer, QObject* parent) : QIODevice(parent), mixer_(mixer) {}
    bool isSequential() const override { return true; }
    // Reports far more than any read will take, so the sink treats the source as never short of
    // data.
    qint64 bytesAvailable() const override { return (1 << 20) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxlen) override {
        // Whole frames only: a request of 17642 bytes mixes 4410 frames and returns 17640.
        const qint64 frames = maxlen / 4;
        mixer_.Mix(reinterpret_cast<int16_t*>(data), static_cast<size_t>(frames));
        return frames * 4;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    AudioMixer& mixer_;
};

constexpr int kSinkBufferFrames = 4410;  // 100 ms: smaller buffers stall some backends
constexpr int kNullTickMs = 10;

}  // namespace

// Owns the sink (or the null pacer) on the sound thread.
class SoundThreadWorker final : public QObject {
public:
    explicit SoundThreadWorker(AudioMixer& mixer) : mixer_(mixer) {}

    // Runs on the sound thread. True if a real sink is playing.
    bool Start(bool wantReal) {
        if (wantReal && StartSink()) return true;
        StartNull();
        return false;
    }

    void Stop() {
        if (sink_) {
            sink_->stop();
            delete sink_;
            sink_ = nullptr;
        }
        delete pacer_;
        pacer_ = nullptr;
    }

private:
    bool StartSink() {
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(kSampleRate);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return false;
        sink_ = new QAudioSink(device, format, this);
        // 17640 bytes, set before start so the sink uses it.
        sink_->setBufferSize(kSinkBufferFrames * 4);
        source_ = new MixerSource(mixer_, this);
        source_->open(QIODevice::ReadOnly);
        sink_->start(source_);
        if (sink_->error() != QAudio::NoError) {
            delete sink_;
            sink_ = nullptr;
            return false;
        }
        return true;
    }

    void StartNull() {
        // One second of stereo samples, the most any single Mix call below is handed.
        scratch_.resize(2 * kSampleRate);
        clock_.start();
        pacer_ = new QTimer(this);
        pacer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(pacer_, &QTimer::timeout, this, [this] {
            // Due frames come from elapsed wall time, so late ticks catch up instead of drifting:
            // at 1234 ms, 54419 frames are due, mixed from zero as 44100 then 10319.
            const qint64 due = clock_.elapsed() * kSampleRate / 1000;
            while (paced_ < due) {
                const qint64 n = std::min<qint64>(due - paced_, kSampleRate);
                mixer_.Mix(scratch_.data(), static_cast<size_t>(n));
                paced_ += n;
            }
        });
        pacer_->start(kNullTickMs);
    }

    AudioMixer& mixer_;
    QAudioSink* sink_ = nullptr;
    MixerSource* source_ = nullptr;
    QTimer* pacer_ = nullptr;
    QElapsedTimer clock_;
    qint64 paced_ = 0;
    std::vector<int16_t> scratch_;
};

std::unique_ptr<QtSoundDevice> QtSoundDevice::Create() {
    std::unique_ptr<QtSoundDevice> device(new QtSoundDevice(true));
    if (device->IsNull()) {
        ShowMessage("No sound output device was found, so Kestrix will run without sound.",
                    "Sound", NoticeKind::Warning);
    }
    return device;
}

std::unique_ptr<QtSoundDevice> QtSoundDevice::CreateNull() {
    return std::unique_ptr<QtSoundDevice>(new QtSoundDevice(false));
}

QtSoundDevice::QtSoundDevice(bool wantReal) {
    thread_.setObjectName("kestrix-sound");
    // Started before the worker moves so the blocking call below has an event loop to run on;
    // making that call from thread_ itself would deadlock.
    thread_.start(QThread::TimeCriticalPriority);
    worker_ = new SoundThreadWorker(mixer_);
    worker_->moveToThread(&thread_);
    bool real = false;
    QMetaObject::invokeMethod(
        worker_, [this, wantReal] { return worker_->Start(wantReal); },
        Qt::BlockingQueuedConnection, &real);
    null_ = !real;

    deliverTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deliverTimer_, &QTimer::timeout, this, [this] { mixer_.DeliverCompletions(); });
    deliverTimer_.start(5);
}

QtSoundDevice::~QtSoundDevice() {
    deliverTimer_.stop();
    // Sink and timer belong to the sound thread, so they are torn down there before it quits.
    QMetaObject::invokeMethod(worker_, [this] { worker_->Stop(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    // Deleted only once the thread has finished, when no event can reach it.
    delete worker_;
}

}  // namespace kestrix
