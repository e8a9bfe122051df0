/*
 * Loads and saves the operator's ARRL Field Day class, section and report between the exchange
 * parameters and the settings store, and does nothing for other contests.
 */
#include "sim/field_day_values.h"

#include "sim/contest_catalogue.h"

namespace kestrix {

namespace {
constexpr size_t kReport = 1;
constexpr size_t kSection = 2;
constexpr size_t kClass = 4;
}  // namespace

bool LoadFieldDayValues(StationSettings& settings, const SettingsStore& store) {
    if (settings.ContestClass != kClassARRLFD) return true;
    auto& p = settings.ExchangeParameters;
    p[kClass] = store.ReadString(kFieldDayGroup, "Class", "");
    p[kSection] = store.ReadString(kFieldDayGroup, "Section", "");
    p[kReport] = store.ReadString(kFieldDayGroup, "Report", "");
    // A missing or empty class makes the load return false, even when the section and report were
    // found.
    return !p[kClass].empty();
}

void SaveFieldDayValues(const StationSettings& settings, SettingsStore& store) {
    if (settings.ContestClass != kClassARRLFD) return;
    const auto& p = settings.ExchangeParameters;
    store.Write(kFieldDayGroup, "Class", p[kClass]);
    store.Write(kFieldDayGroup, "Section", p[kSection]);
    store.Write(kFieldDayGroup, "Report", p[kReport]);
}

}  // namespace kestrix
