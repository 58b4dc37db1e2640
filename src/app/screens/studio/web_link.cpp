/*
 * Turns a stored address into a URL for the browser, refusing and logging anything that is not a
 * valid http or https address with a host, and reads the host out of an address.
 */
#include "app/screens/studio/web_link.hpp"

#include <QLoggingCategory>

#include "core/fetch/http/http_url.hpp"

Q_LOGGING_CATEGORY(studioLinks, "quillmere.studio.links")

namespace quillmere {

std::optional<QUrl> browserAddress(std::string_view address) {
    const QString text = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
    const QUrl url(text, QUrl::StrictMode);
    // The scheme is lowercased, so "HTTPS" passes as well; isHTTPURL has to agree as well.
    const QString scheme = url.scheme().toLower();
    if (!isHTTPURL(address) || !url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        qCWarning(studioLinks) << "not opening an address that is not http or https with a host:" << text;
        return std::nullopt;
    }
    return url;
}

QString hostOf(std::string_view address) {
    return QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()))).host();
}

}  // namespace quillmere
