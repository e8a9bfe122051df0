#pragma once

#include <QDialog>

class QLabel;

namespace kestrix {

// The about box, made once at start-up and shown modally by "About": the program and its
// version.
class TAboutForm final : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* VersionLabel;
};

}  // namespace kestrix
