#include "app/guarded_tab_widget.h"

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
    // Qt has switched already. Back to the page being left, before anything is painted, while
    // the guard decides (it may ask a question first); on only if it agrees.
    SelectSilently(from);
    if (guard_ && !guard_(from, index)) return;
    SelectSilently(index);
    emit PageChanged(index);
}

}  // namespace kestrix
