#pragma once

#include <string>

#include "sim/station_settings.h"

namespace kestrix {

class TTrainerContest;

// Expands a key's template ("CQ Test %M", "%c 5nn %n") into the text that is keyed: each
// % and letter is replaced by the operator's value (letters in either case), runs of
// blanks shrink to one and the ends are trimmed. %T reads the rules object's ReportText.
// An unknown letter is reported once per occurrence and leaves nothing behind.
void ExpandMacro(const TTrainerContest& rules, const StationSettings& settings,
                 std::string keyTemplate, std::string& text);

}  // namespace kestrix
