#pragma once

#include <QLabel>

namespace kestrix {

// A label that says when it is clicked with the left button: the about box's version line and
// contact link.
class ClickableLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kestrix
