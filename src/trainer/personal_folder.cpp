/*
 * Builds the program's personal and shared data folders from the registry's shell folder paths.
 * Each gets the program's own subfolder appended and its doubled backslashes collapsed. A
 * documents folder on a host share is first redirected through PrintHood.
 */
#include "trainer/personal_folder.h"

#include "refdata/text.h"

namespace kestrix {

namespace {
constexpr const char* kOwnFolder = "\\Q9XJW Software\\Kestrix\\";
}

PersonalFolderChoice PersonalFolderFromShellFolders(const std::string& personal,
                                                    const std::string& printHood) {
    PersonalFolderChoice choice{personal};
    // The search ignores case because the path is uppercased first.
    if (UpperCase(personal).find("\\\\MAC\\") != std::string::npos) {
        const size_t appData = UpperCase(printHood).find("APPDATA");
        if (appData == std::string::npos) {
            choice.folder = printHood;
            choice.cannotMap = true;
        } else {
            choice.folder = printHood.substr(0, appData) + "Documents";
        }
    }
    choice.folder = CollapseDoubledBackslashes(choice.folder + kOwnFolder);
    return choice;
}

std::string CommonFolderFromShellFolders(const std::string& commonDocuments) {
    return CollapseDoubledBackslashes(commonDocuments + kOwnFolder);
}

std::string CollapseDoubledBackslashes(std::string path) {
    // A leading pair is skipped. Each erase removes one backslash of a pair and the search starts
    // again, so "a\\\b" becomes "a\b".
    const size_t keep = path.rfind("\\\\", 0) == 0 ? 2 : 0;
    for (size_t at; (at = path.find("\\\\", keep)) != std::string::npos;) path.erase(at, 1);
    return path;
}

}  // namespace kestrix
