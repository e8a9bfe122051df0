/*
 * Routes every user notice and debug line through one replaceable sink, which starts as a writer
 * to standard error. ShowMessage and DebugOutput forward to the current sink. SetNoticeSink swaps
 * it, and ScopedNoticeCapture installs itself on construction and restores the previous sink on
 * destruction, so nested captures must end in reverse order.
 */
#include "platform/notices.h"

#include <cstdio>

namespace kestrix {

namespace {

class StderrSink final : public NoticeSink {
public:
    NoticeAnswer Show(const Notice& notice) override {
        std::fprintf(stderr, "[%s] %s\n", notice.caption.c_str(), notice.text.c_str());
        // With no one to answer, a yes/no question gets No and every other question gets Ok.
        return notice.buttons == NoticeButtons::YesNo ? NoticeAnswer::No : NoticeAnswer::Ok;
    }
    void Debug(const std::string& line) override {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
};

StderrSink g_stderrSink;
NoticeSink* g_sink = &g_stderrSink;

}  // namespace

NoticeAnswer ShowMessage(const std::string& text, const std::string& caption, NoticeKind kind,
                         NoticeButtons buttons) {
    return g_sink->Show(Notice{text, caption, kind, buttons});
}

void DebugOutput(const std::string& line) { g_sink->Debug(line); }

NoticeSink* SetNoticeSink(NoticeSink* sink) {
    NoticeSink* previous = g_sink;
    // Null brings back the standard-error sink, so g_sink is never null.
    g_sink = sink ? sink : &g_stderrSink;
    return previous;
}

ScopedNoticeCapture::ScopedNoticeCapture(NoticeAnswer answer)
    : answer_(answer), previous_(SetNoticeSink(this)) {}

ScopedNoticeCapture::~ScopedNoticeCapture() { SetNoticeSink(previous_); }

NoticeAnswer ScopedNoticeCapture::Show(const Notice& notice) {
    notices.push_back(notice);
    return answer_;
}

void ScopedNoticeCapture::Debug(const std::string& line) { debugLines.push_back(line); }

}  // namespace kestrix
