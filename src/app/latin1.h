#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kestrix {

// The simulation's texts are 8-bit; the window shows and reads them as Latin-1.
inline QString ToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStdString(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace kestrix
