#pragma once

#include <cstdio>
#include <string>

#include "render/render_driver.h"
#include "render/render_options.h"
#include "trainer/contest_harness.h"

namespace kestrix {

// Plays a whole contest run from the operator's chair, both radios mixed as the user hears
// them, then writes the run log and the score line to `out`. The same seed gives the same
// run and the same sound. False, with the reason in *error, when the data folder holds no
// country file or callsign pool; broken run invariants are reported on standard error.
bool RenderContestRun(const RenderOptions& options, RenderDriver& driver, std::string* error,
                      std::FILE* out = stdout);

}  // namespace kestrix
