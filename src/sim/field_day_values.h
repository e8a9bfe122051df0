#pragma once

#include "platform/settings_store.h"
#include "sim/station_settings.h"

namespace kestrix {

// The operator's ARRL Field Day class and section, the one per-contest setting kept in the
// settings store: values "Class", "Section" and "Report" (class and section as sent) in the
// group below, held in ExchangeParameters 4, 2 and 1.
inline constexpr const char* kFieldDayGroup = "Contests/ARRL_FD";

// For Field Day settings: reads the three values (absent ones read as empty) and returns
// whether a class was stored. For any other contest: reads nothing and returns true.
bool LoadFieldDayValues(StationSettings& settings, const SettingsStore& store);

// For Field Day settings: writes the three values; for any other contest nothing.
void SaveFieldDayValues(const StationSettings& settings, SettingsStore& store);

}  // namespace kestrix
