#pragma once

#include <atomic>
#include <chrono>

namespace kestrix {

// Wakes an owner's event loop from the sound thread. Raise neither blocks, locks nor
// allocates (on Linux it writes to an eventfd), so it serves as the mixer's wake hook:
//     mixer.SetWakeHook(&WakeSignal::Raise, &signal);
// A Qt window watches Fd() with a QSocketNotifier (and calls Clear when it fires); a plain
// loop sleeps in Wait.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    static void Raise(void* signal) { static_cast<WakeSignal*>(signal)->Raise(); }
    void Raise();
    // Sleeps until the signal is raised or the time-out has passed, and clears it. True if
    // it was raised.
    bool Wait(std::chrono::milliseconds timeout);
    // Clears a raised signal; true if it was raised.
    bool Clear();
    // Readable while raised; -1 where the system has no eventfd (Wait then polls).
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
    std::atomic<bool> raised_{false};  // without an eventfd
};

}  // namespace kestrix
