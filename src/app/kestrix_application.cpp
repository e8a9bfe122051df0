/*
 * Starts the program. It names the application and answers help or version requests before a
 * QApplication exists. It then sets up resources, command-line options, the notice sink, the look
 * and the folders, and runs the main window's event loop. The window lives in its own block, so it
 * is destroyed before the notice sink is removed, while the settings store and the sound device,
 * declared earlier, outlive it.
 */
#include "app/kestrix_application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>

#include "app/command_line.h"
#include "app/folders.h"
#include "app/logging.h"
#include "app/main_form.h"
#include "app/process_priority.h"
#include "app/qt_notice_sink.h"
#include "app/qt_settings_store.h"
#include "app/visual_styles.h"
#include "audio/rtaudio/rt_sound_device.h"

// Q_INIT_RESOURCE has to be used outside any namespace, so it sits in this global helper.
static void InitResources() {
    Q_INIT_RESOURCE(kestrix);
}

namespace kestrix {

namespace {

// Set before any application object exists, so that --version can answer without one.
void NameApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Q9XJW Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRIX_VERSION));
}

}  // namespace

int RunKestrix(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    NameApplication();
    AnswerHelpOrVersion(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Q9XJW Kestrix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrix"));
    InitResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrix/kestrix.png")));
    const CommandLineOptions options = ParseCommandLine(app);

    QtNoticeSink notices;
    SetNoticeSink(&notices);
    visual_styles::Apply(QString::fromLatin1(visual_styles::kStartLook));

    const KestrixFolders folders = FindFolders(options.personalFolder, options.dataFolder);
    // The data folder is filled before the folders are entered, using a path worked out from the
    // program's own directory.
    FillSharedData(folders.common);
    EnterFolders(folders);

    QtSettingsStore settings;
    const std::unique_ptr<RtSoundDevice> sound = RtSoundDevice::Create();
    RtSoundDevice* device = sound.get();
    int exitCode = 0;
    {
        // The device and its mixer are passed separately; the window is destroyed at the end of
        // this block, before the notice sink is cleared below.
        TKestrixMainForm window({&settings, device, &device->Mixer(), folders.personal,
                                 folders.common, RaiseProcessPriority});
        window.show();
        // A zero-delay single shot fires only once the event loop is running, so the time logged
        // covers the start-up and the queued events handled before it.
        QTimer::singleShot(0, &window, [&sinceStart] {
            qCDebug(lcKestrix) << "Window shown" << sinceStart.elapsed() << "ms after start";
        });
        exitCode = QApplication::exec();
    }
    // The sink pointer is cleared before notices goes out of scope.
    SetNoticeSink(nullptr);
    return exitCode;
}

}  // namespace kestrix
