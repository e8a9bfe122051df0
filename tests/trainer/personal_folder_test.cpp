/*
 * Checks how the settings folder is chosen from the shell's Personal and PrintHood paths. Each
 * case expects the folder under the Personal path, with one trailing backslash. The exception is a
 * Personal path on the \\Mac host share, matched in any letter case: it is expected to move under
 * the Documents folder of the profile whose AppData holds PrintHood. Where PrintHood lies under no
 * AppData folder, the folder falls under PrintHood itself and cannotMap is set.
 */
#include "trainer/personal_folder.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(PersonalFolder, DocumentsOnAHostShareMoveBesideTheApplicationData) {
    struct Case {
        const char* personal;
        const char* printHood;
        const char* folder;
        bool cannotMap;
    };
    const Case cases[] = {
        {R"(C:\Users\bob\Documents)", R"(C:\Users\bob\AppData\Roaming\Microsoft\Printer Shortcuts)",
         R"(C:\Users\bob\Documents\Q9XJW Software\Kestrix\)", false},
        {R"(C:\Users\bob\Documents\)", "", R"(C:\Users\bob\Documents\Q9XJW Software\Kestrix\)",
         false},
        {R"(\\Mac\Home\Documents)", R"(C:\Users\bob\AppData\Roaming\Microsoft\Printer Shortcuts)",
         R"(C:\Users\bob\Documents\Q9XJW Software\Kestrix\)", false},
        {R"(\\MAC\Home\Documents)", R"(C:\Users\bob\appdata\Roaming\Printer Shortcuts)",
         R"(C:\Users\bob\Documents\Q9XJW Software\Kestrix\)", false},
        {R"(\\mac\Home\Documents)", R"(D:\Profiles\bob\PrintHood)",
         R"(D:\Profiles\bob\PrintHood\Q9XJW Software\Kestrix\)", true},
        // Another host's share stays a network path.
        {R"(\\server\users\bob\Docs)", "", R"(\\server\users\bob\Docs\Q9XJW Software\Kestrix\)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.personal);
        const PersonalFolderChoice choice = PersonalFolderFromShellFolders(c.personal, c.printHood);
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.cannotMap, c.cannotMap);
    }
    EXPECT_EQ(CommonFolderFromShellFolders(R"(C:\Users\Public\Documents\)"),
              R"(C:\Users\Public\Documents\Q9XJW Software\Kestrix\)");
    EXPECT_EQ(CollapseDoubledBackslashes(R"(C:\\a\\\\b\)"), R"(C:\a\b\)");
}

}  // namespace
}  // namespace kestrix
