/*
 * Calls the delivery function from a precise repeating timer every kIntervalMs milliseconds, on
 * this object's thread, from construction on.
 */
#include "app/completion_pump.h"

namespace kestrix {

CompletionPump::CompletionPump(std::function<void()> deliver, QObject* parent)
    : QObject(parent), deliver_(std::move(deliver)) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { deliver_(); });
    timer_.start(kIntervalMs);
}

}  // namespace kestrix
