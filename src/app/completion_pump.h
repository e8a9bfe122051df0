#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace kestrix {

// Hands the buffers that the sound device has played back to their senders, on the window's
// thread, within a few milliseconds of the mixer consuming them; the senders render their next
// pieces there. The sound thread takes no part: it only marks buffers as played.
class CompletionPump final : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 4;

    CompletionPump(std::function<void()> deliver, QObject* parent);

private:
    std::function<void()> deliver_;
    QTimer timer_;
};

}  // namespace kestrix
