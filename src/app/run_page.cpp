#include "app/run_page.h"

namespace kestrix {

RunPage::RunPage(QWidget* parent) : QWidget(parent) {
    setObjectName("RunTabSheet");
}

}  // namespace kestrix
