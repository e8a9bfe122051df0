#pragma once

#include <string>

namespace kestrix {

// Where Kestrix keeps its files on Windows, from the shell folders of the registry. Paths use
// backslashes and end in one.

struct PersonalFolderChoice {
    std::string folder;
    // The documents folder lies on a host computer's share and no application-data folder was
    // found to map it to: `folder` is then built on the "PrintHood" folder unchanged.
    bool cannotMap = false;
};

// The personal folder from the shell folders "Personal" (the documents) and "PrintHood". A
// documents folder on a host's network share ("\\MAC\" in its path, any case) is replaced by
// the "Documents" folder beside the same user's application-data folder, which is found from
// "PrintHood".
PersonalFolderChoice PersonalFolderFromShellFolders(const std::string& personal,
                                                    const std::string& printHood);

// The shared data folder from the shell folder "Common Documents".
std::string CommonFolderFromShellFolders(const std::string& commonDocuments);

// Every doubled backslash made single, except the two that begin a network path
// (\\host\share), which would otherwise turn into a path on the current drive.
std::string CollapseDoubledBackslashes(std::string path);

}  // namespace kestrix
