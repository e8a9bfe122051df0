#pragma once

#include <string>
#include <vector>

namespace kestrix {

// What a message box looks like: its icon.
enum class NoticeKind { Information, Warning, Error, Confirmation };

// The buttons a message box offers and the one the user pressed.
enum class NoticeButtons { Ok, OkCancel, YesNo };
enum class NoticeAnswer { Ok, Cancel, Yes, No };

struct Notice {
    std::string text;
    std::string caption;
    NoticeKind kind = NoticeKind::Information;
    NoticeButtons buttons = NoticeButtons::Ok;
};

// Where user notices and debugger lines go. The window maps them to message boxes and its
// log; tests capture them; without either they go to standard error.
class NoticeSink {
public:
    virtual ~NoticeSink() = default;
    virtual NoticeAnswer Show(const Notice& notice) = 0;
    virtual void Debug(const std::string& line) = 0;
};

// A message the user must see (a message box), with fixed wording.
NoticeAnswer ShowMessage(const std::string& text, const std::string& caption,
                         NoticeKind kind = NoticeKind::Information,
                         NoticeButtons buttons = NoticeButtons::Ok);

// One diagnostic line, without a line end.
void DebugOutput(const std::string& line);

// Installs a sink for the current scope; the previous one comes back afterwards.
NoticeSink* SetNoticeSink(NoticeSink* sink);

// Collects notices and debug lines while it lives; answers every question with `answer`.
class ScopedNoticeCapture final : public NoticeSink {
public:
    explicit ScopedNoticeCapture(NoticeAnswer answer = NoticeAnswer::Ok);
    ~ScopedNoticeCapture() override;
    ScopedNoticeCapture(const ScopedNoticeCapture&) = delete;
    ScopedNoticeCapture& operator=(const ScopedNoticeCapture&) = delete;

    NoticeAnswer Show(const Notice& notice) override;
    void Debug(const std::string& line) override;

    std::vector<Notice> notices;
    std::vector<std::string> debugLines;

private:
    NoticeAnswer answer_;
    NoticeSink* previous_;
};

}  // namespace kestrix
