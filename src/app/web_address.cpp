#include "app/web_address.h"

#include "app/latin1.h"

namespace kestrix {

std::optional<QUrl> WebAddress(std::string_view text) {
    const QUrl url(ToQString(text).trimmed(), QUrl::StrictMode);
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace kestrix
