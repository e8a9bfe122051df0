#pragma once

#include <QTabWidget>
#include <functional>

namespace kestrix {

// A tab widget whose owner may refuse a change of page, or ask something first. The guard is
// asked for every change the user makes; PageChanged follows only a change it let through.
// The page being left stays on screen while the guard decides.
class GuardedTabWidget final : public QTabWidget {
    Q_OBJECT

public:
    using Guard = std::function<bool(int from, int to)>;

    explicit GuardedTabWidget(QWidget* parent = nullptr);

    void SetGuard(Guard guard) { guard_ = std::move(guard); }
    // The program's own choice of page: no guard and no PageChanged.
    void SelectSilently(int index);

signals:
    void PageChanged(int index);

private:
    void OnCurrentChanged(int index);

    Guard guard_;
    int current_ = -1;
    bool quiet_ = false;
};

}  // namespace kestrix
