#pragma once

#include "render/render_driver.h"
#include "render/render_options.h"

namespace kestrix {

// Keys options.text once on one sender; returns when it has been heard to its end.
// False if it did not finish in time.
bool RenderMorseText(const RenderOptions& options, RenderDriver& driver);

}  // namespace kestrix
