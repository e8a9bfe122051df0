#pragma once

#include <QUrl>
#include <optional>
#include <string_view>

namespace kestrix {

// A stored address as a web address the program may fetch or open: http or https with a
// host, and no user name or password in it (those would end up in logs). Anything else,
// including an empty text, gives none.
std::optional<QUrl> WebAddress(std::string_view text);

}  // namespace kestrix
