/*
 * Shows notices as modal message boxes and sends debug lines to the logging category. The notice's
 * kind picks the icon, its button set picks the standard buttons, and the button clicked is mapped
 * back to an answer; a box closed without one gets an answer from the button set.
 */
#include "app/qt_notice_sink.h"

#include <QApplication>
#include <QMessageBox>

#include "app/latin1.h"
#include "app/logging.h"

namespace kestrix {

namespace {

QMessageBox::Icon IconOf(NoticeKind kind) {
    switch (kind) {
        case NoticeKind::Warning:
            return QMessageBox::Warning;
        case NoticeKind::Error:
            return QMessageBox::Critical;
        case NoticeKind::Confirmation:
            return QMessageBox::Question;
        case NoticeKind::Information:
            // Information, and any value the switch does not name, gets the information icon
            // below.
            break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons ButtonsOf(NoticeButtons buttons) {
    switch (buttons) {
        case NoticeButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case NoticeButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case NoticeButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

NoticeAnswer QtNoticeSink::Show(const Notice& notice) {
    QMessageBox box(IconOf(notice.kind), ToQString(notice.caption), ToQString(notice.text),
                    ButtonsOf(notice.buttons), QApplication::activeWindow());
    switch (box.exec()) {
        case QMessageBox::Ok:
            return NoticeAnswer::Ok;
        case QMessageBox::Yes:
            return NoticeAnswer::Yes;
        case QMessageBox::No:
            return NoticeAnswer::No;
        case QMessageBox::Cancel:
            return NoticeAnswer::Cancel;
        // Any other return, as from closing the box without pressing a button, falls to the rule
        // below.
        default:
            break;
    }
    // Closing a Yes/No box by its frame is a No; any other box's close is its OK or Cancel.
    if (notice.buttons == NoticeButtons::YesNo) return NoticeAnswer::No;
    return notice.buttons == NoticeButtons::OkCancel ? NoticeAnswer::Cancel : NoticeAnswer::Ok;
}

void QtNoticeSink::Debug(const std::string& line) {
    qCDebug(lcKestrix).noquote() << ToQString(line);
}

}  // namespace kestrix
