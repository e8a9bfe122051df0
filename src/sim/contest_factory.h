#pragma once

#include <memory>

#include "sim/trainer_contest.h"

namespace kestrix {

// The rules object of a contest by its class number (any unknown number gives WPX); with
// parameters it is a full station, without them a bare rules object.
std::unique_ptr<TTrainerContest> CreateTrainerContest(int classNumber,
                                                      const RunParameters* parameters);

}  // namespace kestrix
