#pragma once

#include <string>

namespace kestrix {

// Why no station can answer the operator's CQ in a run of this contest, as the shared station
// data stands once the run's stations are made (its pool narrowed by the contest's rules and
// by the calls logged so far): no callsign left to draw, or a country file that knows none of
// them. Empty when a station can call. The operator is to be told before calling into
// silence.
std::string NoCallersReason(const std::string& contestName);

}  // namespace kestrix
