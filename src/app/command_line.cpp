#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace kestrix {

namespace {

constexpr QLatin1StringView kDataFolder("data-folder");
constexpr QLatin1StringView kPersonalFolder("personal-folder");

void Describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Kestrix, a trainer for CW contests."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({kDataFolder,
                      QStringLiteral("Shared data folder (callsign pool, country file, rosters); "
                                     "filled from the default data."),
                      QStringLiteral("DIR")});
    parser.addOption({kPersonalFolder,
                      QStringLiteral("Personal folder (the key assignments, ContestButtons.dat)."),
                      QStringLiteral("DIR")});
}

}  // namespace

void AnswerHelpOrVersion(int& argc, char** argv) {
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    Describe(parser);
    // Qt's own window options are unknown to a core application, so a failed parse is no
    // verdict yet: ParseCommandLine reports it once QApplication has had its say.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp();
}

CommandLineOptions ParseCommandLine(const QCoreApplication& app) {
    QCommandLineParser parser;
    Describe(parser);
    parser.process(app);
    return {parser.value(kPersonalFolder), parser.value(kDataFolder)};
}

}  // namespace kestrix
