#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrix {

// The data the program ships (country file, callsign pool, sample rosters) is installed
// read-only; the program works in a writable data folder filled from it.

// Where the shipped data lies, seen from the folder of the running program: the installed
// tree (<prefix>/bin -> <prefix>/share/kestrix/data) or the build tree (build/<preset>/data,
// with programs one or two folders below build/<preset>). Empty when neither is there.
std::filesystem::path FindInstalledDataFolder(const std::filesystem::path& programFolder);

// Copies each shipped file that the data folder lacks, creating the folder when needed, and
// never replaces a file that is there. The SKCC roster text counts as there while its cache
// is, since loading consumed it. Returns the names copied; a file that cannot be copied is
// reported on the debugger output and skipped, leaving nothing of it behind, so the next
// fill tries it again.
std::vector<std::string> FillDataFolder(const std::filesystem::path& installedFolder,
                                        const std::filesystem::path& dataFolder);

}  // namespace kestrix
