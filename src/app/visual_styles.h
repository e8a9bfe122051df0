#pragma once

#include <QString>
#include <QStringList>

namespace kestrix {

// The looks the window offers, by name: each a palette and a few style-sheet touches over a
// Qt style. "Ruby Graphite" is item 4 of the sorted list and the look of a first start.
// A look is the whole application's, so these act on the running QApplication.
namespace visual_styles {

inline constexpr const char* kStartLook = "Ruby Graphite";

QStringList Names();  // sorted alphabetically
// Switches the application to the named look, unless it is the look in force already.
// False for a name that is no look's.
bool Apply(const QString& name);
QString Current();

}  // namespace visual_styles
}  // namespace kestrix
