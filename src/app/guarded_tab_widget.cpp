#include "app/guarded_tab_widget.h"

#include <QTabBar>

namespace kestrix {

GuardedTabWidget::GuardedTabWidget(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, &GuardedTabWidget::OnCurrentChanged);
}

void GuardedTabWidget::SelectSilently(int index) {
    quiet_ = true;
    setCurrentIndex(index);
    current_ = currentIndex();
    quiet_ = false;
}

void GuardedTabWidget::OnCurrentChanged(int index) {
    const int from = current_;
    if (quiet_ || from < 0 || index == from) {
        current_ = index;
        return;
    }
    // Qt has switched already: keep the old page's picture until the guard has decided (it
    // may ask a question first).
    setUpdatesEnabled(false);
    const bool allowed = !guard_ || guard_(from, index);
    if (!allowed) {
        quiet_ = true;
        setCurrentIndex(from);
        quiet_ = false;
    }
    setUpdatesEnabled(true);
    if (!allowed) return;
    current_ = index;
    emit PageChanged(index);
}

}  // namespace kestrix
