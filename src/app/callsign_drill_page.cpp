#include "app/callsign_drill_page.h"

namespace kestrix {

CallsignDrillPage::CallsignDrillPage(QWidget* parent) : QWidget(parent) {
    setObjectName("CallsignTabSheet");
}

}  // namespace kestrix
