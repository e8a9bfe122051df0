/*
 * Test helpers for notices. RealMessageBoxes installs a QtNoticeSink for its lifetime and restores
 * the previous sink when destroyed. NextMessageBox must be built before the code that opens a
 * modal box: its 10 ms timer fires inside the box's event loop, records the box's text and
 * buttons, runs `before`, then applies the answer.
 */
#include "message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace kestrix::testing {

// sink_ is declared before previous_, so it is built before its address is installed.
RealMessageBoxes::RealMessageBoxes() : previous_(SetNoticeSink(&sink_)) {}

RealMessageBoxes::~RealMessageBoxes() {
    SetNoticeSink(previous_);
}

NextMessageBox::NextMessageBox(Answer answer) : answer_(std::move(answer)) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Stopping before answering means one NextMessageBox answers at most one box.
        poll_.stop();
        text = box->text();
        buttons = box->standardButtons();
        if (before) before();
        answer_(*box);
        answered = true;
    });
    poll_.start();
}

NextMessageBox::Answer NextMessageBox::Key(Qt::Key key) {
    return [key](QMessageBox& box) {
        QWidget* focus = box.focusWidget();
        QTest::keyClick(focus ? focus : &box, key);
    };
}

NextMessageBox::Answer NextMessageBox::Click(QMessageBox::StandardButton button) {
    return [button](QMessageBox& box) { QTest::mouseClick(box.button(button), Qt::LeftButton); };
}

NextMessageBox::Answer NextMessageBox::CloseFrame() {
    return [](QMessageBox& box) { box.close(); };
}

}  // namespace kestrix::testing
