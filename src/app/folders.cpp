/*
 * Works out the personal and shared data folders, makes each of them the current directory in
 * turn, and fills the data folder from the data installed next to the program. On Windows both
 * folders come from the registry's Shell Folders key, per user or per machine, and helpers turn
 * the registry values into the final folder. On other systems Qt's writable standard locations are
 * used with a fixed subfolder appended. Folders given on the command line replace what was found.
 * Failures go only to the debug output, except a personal folder that cannot be mapped, which the
 * user is told about.
 */
#include "app/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <system_error>

#include "platform/notices.h"
#include "refdata/data_folder.h"
#include "trainer/personal_folder.h"

namespace kestrix {

namespace fs = std::filesystem;

namespace {

// QDir makes a relative command-line folder absolute against the current directory, and going
// through UTF-16 keeps non-ASCII folder names intact.
fs::path PathOf(const QString& folder) {
    return fs::path(QDir(folder).absolutePath().toStdU16String());
}

#ifdef Q_OS_WIN

constexpr const char* kShellFolders =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

fs::path WindowsFolder(bool personal) {
    const QString root = personal ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
    QSettings shell(root + kShellFolders, QSettings::NativeFormat);
    // No child keys means the registry key could not be read; the caller gets an empty path, which
    // EnterFolders then skips. Only the per-machine failure is logged.
    if (shell.childKeys().isEmpty()) {
        if (!personal)
            DebugOutput("Failed to get Shell Folders, code: " + std::to_string(shell.status()));
        return {};
    }
    std::string folder;
    if (personal) {
        const PersonalFolderChoice choice =
            PersonalFolderFromShellFolders(shell.value("Personal").toString().toStdString(),
                                           shell.value("PrintHood").toString().toStdString());
        if (choice.cannotMap)
            ShowMessage("Cannot map your personal folder\nPlease report this bug to Q9XJW",
                        "Kestrix");
        folder = choice.folder;
    } else {
        folder =
            CommonFolderFromShellFolders(shell.value("Common Documents").toString().toStdString());
    }
    DebugOutput("Successfully got Shell Folders");
    // toStdString gave UTF-8, so the folder is turned back into a QString before it becomes a
    // UTF-16 path.
    return fs::path(QString::fromStdString(folder).toStdU16String());
}

#else

fs::path StandardFolder(QStandardPaths::StandardLocation location) {
    return PathOf(QStandardPaths::writableLocation(location) + "/Q9XJW Software/Kestrix");
}

#endif

void EnterFolder(const fs::path& folder, bool create) {
    std::error_code ec;
    fs::current_path(folder, ec);
    // Only the personal folder is created when it is missing, and the change of directory is then
    // tried once more; a failure leaves ec set.
    if (ec && create) {
        fs::create_directories(folder, ec);
        fs::current_path(folder, ec);
    }
    if (ec) DebugOutput("Failed to set Current Directory");
}

}  // namespace

KestrixFolders FindFolders(const QString& personalOption, const QString& dataOption) {
    KestrixFolders folders;
#ifdef Q_OS_WIN
    folders.personal = WindowsFolder(true);
    folders.common = WindowsFolder(false);
#else
    folders.personal = StandardFolder(QStandardPaths::DocumentsLocation);
    folders.common = StandardFolder(QStandardPaths::GenericDataLocation);
#endif
    if (!personalOption.isEmpty()) folders.personal = PathOf(personalOption);
    if (!dataOption.isEmpty()) folders.common = PathOf(dataOption);
    return folders;
}

void EnterFolders(const KestrixFolders& folders) {
    // The data folder is entered last, so it is the current directory at the end when both steps
    // succeed.
    if (!folders.personal.empty()) EnterFolder(folders.personal, true);
    if (!folders.common.empty()) EnterFolder(folders.common, false);
}

void FillSharedData(const fs::path& dataFolder) {
    const fs::path shipped =
        FindInstalledDataFolder(fs::path(QCoreApplication::applicationDirPath().toStdU16String()));
    // An empty result means no installed data was found next to the executable, and the data
    // folder is left as it is.
    if (shipped.empty()) {
        DebugOutput("No default data next to the program: the data folder is not filled");
        return;
    }
    FillDataFolder(shipped, dataFolder);
}

}  // namespace kestrix
