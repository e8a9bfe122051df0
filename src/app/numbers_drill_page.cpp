/*
 * Gives the shared drill page the number drill's names, caption and instructions, and exposes its
 * entry and results widgets under this page's names.
 */
#include "app/numbers_drill_page.h"

namespace kestrix {

NumbersDrillPage::NumbersDrillPage(QWidget* parent)
    : DrillPage({"NumbersTabSheet", "NumbersEdit", "NumbersMemo", "Number",
                 "Type the number you heard, in digits even when it is sent cut, and press "
                 "Enter; the next one follows."},
                parent),
      NumbersEdit(entry_),
      NumbersMemo(results_) {}

}  // namespace kestrix
