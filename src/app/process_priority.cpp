/*
 * Raises the process priority, by priority class on Windows and by nice value elsewhere, reporting
 * a failure either as a message box or as a debug line.
 */
#include "app/process_priority.h"

#include <string>

#include "platform/notices.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#endif

namespace kestrix {

namespace {
constexpr const char* kCaption = "SetProcessPriority";
}

#ifdef _WIN32

void RaiseProcessPriority() {
    if (SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS)) return;
    // FormatMessageA allocates the system text itself, released by LocalFree below; a null text is
    // shown as empty.
    char* text = nullptr;
    FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, GetLastError(), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    ShowMessage(text ? text : "", kCaption, NoticeKind::Error);
    LocalFree(text);
}

#else

void RaiseProcessPriority() {
    // A nice value of -5: clearly above the desktop's programs, below the sound server's.
    constexpr int kNice = -5;
    // errno is cleared first because getpriority may legally return -1, so only errno tells a
    // failure apart.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, 0);
    // Nothing changes when the nice value is already -5 or lower, that is, the priority is already
    // as high or higher.
    if ((errno == 0 && now <= kNice) || setpriority(PRIO_PROCESS, 0, kNice) == 0) return;
    const int error = errno;
    const std::string text = std::strerror(error);
    if (error == EACCES || error == EPERM)
        DebugOutput(std::string(kCaption) + ": " + text + " (normal priority kept)");
    else
        ShowMessage(text, kCaption, NoticeKind::Error);
}

#endif

}  // namespace kestrix
