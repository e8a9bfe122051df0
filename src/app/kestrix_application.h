#pragma once

namespace kestrix {

// The whole program: options, folders, look, sound, the window and its event loop. Returns
// the exit code.
int RunKestrix(int argc, char** argv);

}  // namespace kestrix
