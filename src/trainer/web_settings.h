#pragma once

#include <string>

#include "platform/settings_store.h"

namespace kestrix {

inline constexpr const char* kWebGroup = "Web";

// Where the program reaches the internet. Every address belongs to whoever runs the
// league-table server or publishes the program, so none is built in: an empty one means
// "not set". The league-table password is not here; it lives in the system keyring.
struct WebSettings {
    std::string LeagueServer;    // base address; the update path is appended to it
    std::string LeagueUser;      // basic authentication
    std::string LeaguePage;      // the league table, opened in the browser
    std::string LeagueName;      // the user's name in the league table; empty: the callsign
    std::string VersionPage;     // announces the latest version
    std::string DownloadPage;    // where that version is
    std::string ContactAddress;  // e-mail address for comments and bug reports

    bool operator==(const WebSettings&) const = default;
};

WebSettings LoadWebSettings(const SettingsStore& store);
void SaveWebSettings(const WebSettings& settings, SettingsStore& store);

}  // namespace kestrix
