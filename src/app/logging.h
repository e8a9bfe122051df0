#pragma once

#include <QLoggingCategory>

namespace kestrix {

// The program's diagnostic lines. Debug lines are off unless asked for, like a debugger's
// output channel: QT_LOGGING_RULES="kestrix.debug=true" shows them.
Q_DECLARE_LOGGING_CATEGORY(lcKestrix)

}  // namespace kestrix
