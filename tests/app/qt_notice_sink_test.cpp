/*
 * Checks that QtNoticeSink, through real message boxes, turns each way a user can leave a box into
 * the expected NoticeAnswer for each button set.
 */
#include "app/qt_notice_sink.h"

#include <gtest/gtest.h>

#include "message_boxes.h"

namespace kestrix::testing {
namespace {

using Box = NextMessageBox;

TEST(QtNoticeSink, EveryButtonSetAnswersWhatTheUserPressed) {
    // Escape and the frame's close button give the negative answer when there is one, and Ok for a
    // lone Ok button; Enter takes the default, Ok or Yes.
    const struct {
        NoticeButtons buttons;
        const char* how;
        Box::Answer answer;
        NoticeAnswer expected;
    } cases[] = {
        {NoticeButtons::Ok, "Enter", Box::Key(Qt::Key_Return), NoticeAnswer::Ok},
        {NoticeButtons::Ok, "Escape", Box::Key(Qt::Key_Escape), NoticeAnswer::Ok},
        {NoticeButtons::Ok, "frame", Box::CloseFrame(), NoticeAnswer::Ok},
        {NoticeButtons::OkCancel, "Enter", Box::Key(Qt::Key_Return), NoticeAnswer::Ok},
        {NoticeButtons::OkCancel, "OK", Box::Click(QMessageBox::Ok), NoticeAnswer::Ok},
        {NoticeButtons::OkCancel, "Cancel", Box::Click(QMessageBox::Cancel), NoticeAnswer::Cancel},
        {NoticeButtons::OkCancel, "Escape", Box::Key(Qt::Key_Escape), NoticeAnswer::Cancel},
        {NoticeButtons::OkCancel, "frame", Box::CloseFrame(), NoticeAnswer::Cancel},
        {NoticeButtons::YesNo, "Enter", Box::Key(Qt::Key_Return), NoticeAnswer::Yes},
        {NoticeButtons::YesNo, "Yes", Box::Click(QMessageBox::Yes), NoticeAnswer::Yes},
        {NoticeButtons::YesNo, "No", Box::Click(QMessageBox::No), NoticeAnswer::No},
        {NoticeButtons::YesNo, "Escape", Box::Key(Qt::Key_Escape), NoticeAnswer::No},
        {NoticeButtons::YesNo, "frame", Box::CloseFrame(), NoticeAnswer::No},
    };
    RealMessageBoxes real;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.buttons) << " " << c.how);
        // Built before ShowMessage, so its timer already runs when the modal box's event loop
        // starts.
        NextMessageBox box(c.answer);
        const NoticeAnswer answer =
            ShowMessage("Caf\xe9 ?", "Question", NoticeKind::Confirmation, c.buttons);
        // Without an answered box the checks below mean nothing, so the test stops here.
        ASSERT_TRUE(box.answered);
        // The byte \xe9 in the narrow text must reach the box as U+00E9.
        EXPECT_EQ(box.text, QStringLiteral("Caf\u00e9 ?"));
        EXPECT_EQ(answer, c.expected);
    }
}

}  // namespace
}  // namespace kestrix::testing
