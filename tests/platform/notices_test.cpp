/*
 * Checks that a notice capture records debug lines and shown messages with their exact texts.
 * While a nested capture lives, it alone receives output, and it can give a preset answer to a
 * question.
 */
#include "platform/notices.h"

#include <gtest/gtest.h>

namespace kestrix {

TEST(Notices, CaptureCollectsTextsExactlyAndNests) {
    ScopedNoticeCapture outer;
    DebugOutput("outer line");
    {
        ScopedNoticeCapture inner(NoticeAnswer::Yes);
        EXPECT_EQ(ShowMessage("Sure?", "Question", NoticeKind::Confirmation, NoticeButtons::YesNo),
                  NoticeAnswer::Yes);
        DebugOutput("inner line");
        ASSERT_EQ(inner.notices.size(), 1u);
        EXPECT_EQ(inner.notices[0].caption, "Question");
        EXPECT_EQ(inner.debugLines, std::vector<std::string>{"inner line"});
    }
    // Once the inner capture is gone, the outer one collects again, so this error becomes its only
    // notice.
    ShowMessage("Cannot Allocate Sound Buffer", "System Error", NoticeKind::Error);
    EXPECT_EQ(outer.debugLines, std::vector<std::string>{"outer line"});
    ASSERT_EQ(outer.notices.size(), 1u);
    EXPECT_EQ(outer.notices[0].text, "Cannot Allocate Sound Buffer");
    EXPECT_EQ(outer.notices[0].kind, NoticeKind::Error);
}

}  // namespace kestrix
