#pragma once

#include "platform/settings_store.h"
#include "trainer/setup_values.h"

namespace kestrix {

inline constexpr const char* kSetupGroup = "Setup";

// Reads every "Setup" value. A missing value, or one that is not a whole number, gives the
// default; a list item outside its list (an edited file) is clamped into it, a check-box state
// into 0..2. `visualStyleCount` is the length of the style list, which the window builds.
SetupValues RestoreSetupValues(const SettingsStore& store, int visualStyleCount);

// Writes every "Setup" value, in the order in which the window has always written them on
// closing: the texts as they are, list items and check-box states as whole numbers.
void SaveSetupValues(const SetupValues& values, SettingsStore& store);

}  // namespace kestrix
