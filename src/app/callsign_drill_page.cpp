/*
 * Sets up the shared drill page with the callsign drill's names and instruction, exposing its
 * entry and results widgets under this page's names.
 */
#include "app/callsign_drill_page.h"

namespace kestrix {

CallsignDrillPage::CallsignDrillPage(QWidget* parent)
    : DrillPage({"CallsignTabSheet", "CallsignEdit2", "CallsignMemo", "Callsign",
                 "Type the callsign you heard and press Enter; the next one follows."},
                parent),
      CallsignEdit2(entry_),
      CallsignMemo(results_) {}

}  // namespace kestrix
