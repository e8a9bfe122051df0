#pragma once

#include <QWidget>

class QPushButton;

namespace kestrix {

// The page "Run Contest": a contest run, played by the operator with the keys. Its entry fields,
// log, score line, clock and buttons come with the run loop.
class RunPage final : public QWidget {
    Q_OBJECT

public:
    explicit RunPage(QWidget* parent = nullptr);

    // Offers to send a new best score; TLeagueTable decides when and what it says.
    QPushButton* LeagueTableUpdateButton;

    // Empties the run log (LogMemo); a drill's start does it too.
    void ClearLog() {}
};

}  // namespace kestrix
