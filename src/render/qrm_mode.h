#pragma once

#include <string>

#include "render/render_driver.h"
#include "render/render_options.h"

namespace kestrix {

// Plays the interference generator of options.contestClass on one sender for
// options.seconds: a neighbouring contest's running station and its callers. Works on a
// copy of options.dataFolder, because loading the rosters writes caches beside them and
// may consume a roster's text, and on a virtual clock started at options.seed (0 if none),
// so that the same seed gives the same audio. False, with the reason in *error, when the
// folder holds no country file or callsign pool.
bool RenderQRM(const RenderOptions& options, RenderDriver& driver, std::string* error);

}  // namespace kestrix
