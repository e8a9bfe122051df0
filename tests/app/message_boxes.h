#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>

#include "app/qt_notice_sink.h"

namespace kestrix::testing {

// While it lives, notices open real message boxes, as in the program.
class RealMessageBoxes final {
public:
    RealMessageBoxes();
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    QtNoticeSink sink_;
    NoticeSink* previous_;
};

// Answers the next message box as the user would, once it is open. A box is modal: the test
// gets to it only from the box's own event loop, so the answer waits on a timer.
class NextMessageBox final {
public:
    using Answer = std::function<void(QMessageBox& box)>;

    explicit NextMessageBox(Answer answer);

    // The ways a user answers: a key (Enter takes the default button, Escape the escape
    // button), a click on a button, or the close button of the frame.
    static Answer Key(Qt::Key key);
    static Answer Click(QMessageBox::StandardButton button);
    static Answer CloseFrame();

    // Set once the box was answered: what it showed, and `before` (what the test wanted to
    // know while the box was open).
    bool answered = false;
    QString text;
    QMessageBox::StandardButtons buttons;
    std::function<void()> before;

private:
    Answer answer_;
    QTimer poll_;
};

}  // namespace kestrix::testing
