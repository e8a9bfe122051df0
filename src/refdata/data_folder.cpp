/*
 * Locates the data shipped with the program and copies its files into the user's data folder
 * without overwriting anything there. FindInstalledDataFolder returns the first candidate that
 * holds cty.dat. FillDataFolder copies each file missing from the target through CopyWhole and
 * returns the names it copied, sorted.
 */
#include "refdata/data_folder.h"

#include <algorithm>
#include <system_error>

#include "platform/notices.h"
#include "refdata/member_rosters.h"
#include "refdata/text.h"

namespace kestrix {

namespace fs = std::filesystem;

namespace {

// Copies through a temporary file beside the target, renamed into place once complete: a
// copy cut short (a full disk) must not leave a partial file, which would count as present
// and never be copied again.
bool CopyWhole(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::path temporary = to;
    temporary += ".tmp";
    if (fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec)) {
        // If the rename fails, ec carries its error and the temporary file is removed below.
        fs::rename(temporary, to, ec);
        if (!ec) return true;
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

}  // namespace

fs::path FindInstalledDataFolder(const fs::path& programFolder) {
    // These are tried in this order, and the first one holding a regular cty.dat wins; if none
    // does, the result is an empty path.
    const fs::path candidates[] = {
        programFolder / ".." / "share" / "kestrix" / "data",
        programFolder / ".." / "data",
        programFolder / ".." / ".." / "data",
    };
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "cty.dat", ec)) return candidate.lexically_normal();
    }
    return {};
}

std::vector<std::string> FillDataFolder(const fs::path& installedFolder,
                                        const fs::path& dataFolder) {
    std::vector<std::string> copied;
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    fs::directory_iterator file(installedFolder, ec);
    if (ec) {
        DebugOutput(Printf("Data folder: cannot read \"%s\": %s", installedFolder.string().c_str(),
                           ec.message().c_str()));
        return copied;
    }
    // An error while advancing ends the loop, and the names already copied are still returned.
    for (; !ec && file != fs::directory_iterator(); file.increment(ec)) {
        // Subfolders, and entries whose type cannot be read, are skipped.
        if (!file->is_regular_file(ec)) continue;
        const fs::path name = file->path().filename();
        const fs::path target = dataFolder / name;
        // The SKCC text is not copied again once its cache is in the data folder, because loading
        // that text writes the cache.
        const bool consumed =
            name == TSKCCManager::kTextFile && fs::exists(CachePathFor(target.string()), ec);
        if (consumed || fs::exists(target, ec)) continue;
        if (CopyWhole(file->path(), target, ec)) {
            copied.push_back(name.string());
        } else {
            DebugOutput(Printf("Data folder: cannot copy \"%s\" to \"%s\": %s",
                               file->path().string().c_str(), dataFolder.string().c_str(),
                               ec.message().c_str()));
            ec.clear();  // the next file may still copy
        }
    }
    // Directory order is unspecified, so the names are sorted to give a fixed result.
    std::sort(copied.begin(), copied.end());
    return copied;
}

}  // namespace kestrix
