#pragma once

#include <QString>
#include <filesystem>

namespace kestrix {

// The two folders Kestrix keeps its files in: the personal folder (the key assignments) and
// the shared data folder (callsign pool, country file, rosters).
struct KestrixFolders {
    std::filesystem::path personal;
    std::filesystem::path common;
};

// A folder given on the command line wins. Otherwise: on Windows the shell folders of the
// registry ("Personal", "Common Documents") with "\Q9XJW Software\Kestrix\" appended;
// elsewhere <Documents>/Q9XJW Software/Kestrix and <GenericData>/Q9XJW Software/Kestrix.
KestrixFolders FindFolders(const QString& personalOption, const QString& dataOption);

// Makes the personal folder the current directory (creating it when needed), then the shared
// data folder; what cannot be done is written to the debugger output.
void EnterFolders(const KestrixFolders& folders);

// Fills the shared data folder with the files it lacks from the data that comes with the
// program, found from the program's own folder.
void FillSharedData(const std::filesystem::path& dataFolder);

}  // namespace kestrix
