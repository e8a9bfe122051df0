#pragma once

namespace kestrix {

// Asks the system to run Kestrix above normal priority, so that the Morse keeps its timing on
// a busy machine. Where an unprivileged user is normally refused (Linux, macOS) a refusal is
// only written to the debugger output; any other refusal is shown in a box captioned
// "SetProcessPriority" with the system's text. Start-up goes on either way.
void RaiseProcessPriority();

}  // namespace kestrix
