/*
 * Draws a random serial number for the numbers drill and, when the setup asks for it, turns it
 * into cut-number text; each item keeps the digits to type and the text to play.
 */
#include "trainer/numbers_drill.h"

#include <algorithm>

#include "refdata/text.h"

namespace kestrix {

std::string CutNumberText(const std::string& digits, int mode, RandomNumber& random) {
    // Mode 2 and above keep the digits uncut on a draw of 4 or less; mode 1 always cuts.
    if (mode == 0 || (mode >= 2 && random.Random(10) <= 4)) return digits;
    std::string cut = digits;
    std::replace(cut.begin(), cut.end(), '0', 'T');
    std::replace(cut.begin(), cut.end(), '1', 'A');
    std::replace(cut.begin(), cut.end(), '9', 'N');
    return cut;
}

bool NumbersDrillSession::Begin(const SetupValues& setup) {
    cutNumbers_ = setup.Numbers;
    return true;
}

bool NumbersDrillSession::Draw(Item& item) {
    // %03d pads with zeros, so 7 becomes "007", while a four-digit number stays as it is.
    item.expected = Printf("%03d", random_.Random(kLargest));
    item.played = CutNumberText(item.expected, cutNumbers_, random_);
    return true;
}

std::string NumbersDrillSession::ResultLine(int number, const std::string& entry, bool right,
                                            int wpm) const {
    if (right) return Printf("%3d\t%s \t%s \t%d WPM", number, entry.c_str(), "", wpm);
    return Printf("%3d*\t%s \t(%s) \t%d WPM", number, entry.c_str(), Expected().c_str(), wpm);
}

}  // namespace kestrix
