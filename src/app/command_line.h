#pragma once

#include <QString>

class QCoreApplication;

namespace kestrix {

// The window's options. Empty: the option was not given.
struct CommandLineOptions {
    QString personalFolder;
    QString dataFolder;
};

// Answers --help and --version on the standard output and ends the program; with neither,
// returns and leaves everything else to ParseCommandLine. Runs before the window's
// application object exists, which needs a display: asking for help must not.
void AnswerHelpOrVersion(int& argc, char** argv);

// The options, once QApplication has taken out its own (-style, -platform, ...). A wrong
// option ends the program with the parser's message.
CommandLineOptions ParseCommandLine(const QCoreApplication& app);

}  // namespace kestrix
