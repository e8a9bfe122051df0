#include "app/numbers_drill_page.h"

namespace kestrix {

NumbersDrillPage::NumbersDrillPage(QWidget* parent) : QWidget(parent) {
    setObjectName("NumbersTabSheet");
}

}  // namespace kestrix
