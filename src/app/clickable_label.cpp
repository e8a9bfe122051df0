/*
 * Emits clicked on a left-button release inside the label, after QLabel's own handling, so
 * releasing outside the label cancels the click.
 */
#include "app/clickable_label.h"

#include <QMouseEvent>

namespace kestrix {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace kestrix
