#pragma once

#include <string>
#include <vector>

#include "trainer/replay_record.h"
#include "trainer/timeline_device.h"

namespace kestrix {

struct ReplayResult {
    std::string error;                  // set when the run could not be played again
    std::vector<std::string> warnings;  // e.g. the data folder is not the one it was played with
    std::vector<std::string> log;
    std::string scoreLine;

    // Whether the log and the score line are the live run's.
    bool Matches(const ReplayRecord& record) const {
        return error.empty() && log == record.log && scoreLine == record.scoreLine;
    }
};

// Plays a recorded run again on `device` with the data of `dataFolder`: the same clock,
// settings, inherited state and station record, and each input at its frame with the entry
// fields and focus it was made with.
ReplayResult PlayReplay(TimelineDevice& device, const ReplayRecord& record,
                        const std::string& dataFolder);

}  // namespace kestrix
