#pragma once

#include "platform/notices.h"

namespace kestrix {

// User notices as message boxes over the active window; debugger lines to the "kestrix"
// logging category. Tests put a ScopedNoticeCapture in its place.
class QtNoticeSink final : public NoticeSink {
public:
    NoticeAnswer Show(const Notice& notice) override;
    void Debug(const std::string& line) override;
};

}  // namespace kestrix
