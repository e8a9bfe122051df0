/*
 * Passes a wake flag between threads. On Linux it is an eventfd counter that poll can sleep on.
 * Elsewhere, or when eventfd creation fails, it is an atomic flag that Wait checks every
 * millisecond. Raise adds one or sets the flag, and Clear takes all pending raises at once.
 */
#include "audio/wake_signal.h"

#include <thread>

#if defined(__linux__)
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#define KESTRIX_HAVE_EVENTFD 1
#endif

namespace kestrix {

WakeSignal::WakeSignal() {
#ifdef KESTRIX_HAVE_EVENTFD
    fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

WakeSignal::~WakeSignal() {
#ifdef KESTRIX_HAVE_EVENTFD
    if (fd_ >= 0) close(fd_);
#endif
}

void WakeSignal::Raise() {
#ifdef KESTRIX_HAVE_EVENTFD
    if (fd_ >= 0) {
        const uint64_t one = 1;
        // Never blocks: the counter would have to reach 2^64 - 1 first.
        [[maybe_unused]] ssize_t written = write(fd_, &one, sizeof one);
        return;
    }
#endif
    raised_.store(true, std::memory_order_release);
}

bool WakeSignal::Clear() {
#ifdef KESTRIX_HAVE_EVENTFD
    if (fd_ >= 0) {
        uint64_t count = 0;
        // The read returns the whole counter and resets it to zero, so many raises clear in one
        // call; on a zero counter the nonblocking read fails and Clear returns false.
        return read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
    }
#endif
    return raised_.exchange(false, std::memory_order_acquire);
}

bool WakeSignal::Wait(std::chrono::milliseconds timeout) {
#ifdef KESTRIX_HAVE_EVENTFD
    if (fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
        return Clear();
    }
#endif
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!Clear()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace kestrix
