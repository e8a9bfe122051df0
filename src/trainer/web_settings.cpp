/*
 * Loads and saves the "Web" group through one table that pairs each stored name with a WebSettings
 * member pointer. Because both functions use it, they cover the same seven fields in the same
 * order.
 */
#include "trainer/web_settings.h"

namespace kestrix {

namespace {

struct WebEntry {
    const char* name;
    std::string WebSettings::*text;
};

constexpr WebEntry kEntries[] = {
    {"League Table Server", &WebSettings::LeagueServer},
    {"League Table User", &WebSettings::LeagueUser},
    {"League Table Page", &WebSettings::LeaguePage},
    {"League Table Name", &WebSettings::LeagueName},
    {"Version Page", &WebSettings::VersionPage},
    {"Download Page", &WebSettings::DownloadPage},
    {"Contact Address", &WebSettings::ContactAddress},
};

}  // namespace

WebSettings LoadWebSettings(const SettingsStore& store) {
    WebSettings settings;
    // A missing entry reads as "", which WebSettings treats as "not set".
    for (const WebEntry& e : kEntries) settings.*e.text = store.ReadString(kWebGroup, e.name, "");
    return settings;
}

void SaveWebSettings(const WebSettings& settings, SettingsStore& store) {
    for (const WebEntry& e : kEntries) store.Write(kWebGroup, e.name, settings.*e.text);
}

}  // namespace kestrix
