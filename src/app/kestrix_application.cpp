#include "app/kestrix_application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>

#include "app/folders.h"
#include "app/logging.h"
#include "app/main_form.h"
#include "app/process_priority.h"
#include "app/qt_notice_sink.h"
#include "app/qt_settings_store.h"
#include "app/visual_styles.h"
#include "audio/rtaudio/rt_sound_device.h"

static void InitResources() {
    Q_INIT_RESOURCE(kestrix);
}

namespace kestrix {

namespace {

struct Options {
    QString personalFolder;
    QString dataFolder;
};

Options ParseOptions(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kestrix, a trainer for CW contests."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption data(QStringLiteral("data-folder"),
                                  QStringLiteral("Shared data folder (callsign pool, country "
                                                 "file, rosters); filled from the default data."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption personal(
        QStringLiteral("personal-folder"),
        QStringLiteral("Personal folder (the key assignments, ContestButtons.dat)."),
        QStringLiteral("DIR"));
    parser.addOption(data);
    parser.addOption(personal);
    parser.process(app);
    return {parser.value(personal), parser.value(data)};
}

}  // namespace

int RunKestrix(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Q9XJW Software"));
    QApplication::setApplicationName(QStringLiteral("Kestrix"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRIX_VERSION));
    QApplication::setApplicationDisplayName(QStringLiteral("Q9XJW Kestrix"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrix"));
    InitResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrix/kestrix.png")));
    const Options options = ParseOptions(app);

    QtNoticeSink notices;
    SetNoticeSink(&notices);
    visual_styles::Apply(QString::fromLatin1(visual_styles::kStartLook));

    const KestrixFolders folders = FindFolders(options.personalFolder, options.dataFolder);
    FillSharedData(folders.common);
    EnterFolders(folders);

    QtSettingsStore settings;
    const std::unique_ptr<RtSoundDevice> sound = RtSoundDevice::Create();
    RtSoundDevice* device = sound.get();
    int exitCode = 0;
    {
        TKestrixMainForm window({&settings, device, &device->Mixer(), folders.personal,
                                 folders.common, RaiseProcessPriority});
        window.show();
        QTimer::singleShot(0, &window, [&sinceStart] {
            qCDebug(lcKestrix) << "Window shown" << sinceStart.elapsed() << "ms after start";
        });
        exitCode = QApplication::exec();
    }
    SetNoticeSink(nullptr);
    return exitCode;
}

}  // namespace kestrix
