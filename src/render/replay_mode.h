#pragma once

#include <cstdio>
#include <string>

#include "render/render_driver.h"
#include "render/render_options.h"

namespace kestrix {

// The exit status of --replay when the replay's log or score line is not the window's.
inline constexpr int kReplayDiffers = 3;

// Plays a run recorded in the window again (options.replayPath), on the data of
// options.dataFolder or else the folder it was played with: writes its run log and score
// line to `out`, and to `report` whatever may make it differ (other data, the live sound's
// drop-outs) and whether it is the live run's. Returns 0 when it is, kReplayDiffers when not,
// and 1, with the reason in *error, when the record cannot be read or played.
int RenderReplay(const RenderOptions& options, RenderDriver& driver, std::string* error,
                 std::FILE* out = stdout, std::FILE* report = stderr);

}  // namespace kestrix
