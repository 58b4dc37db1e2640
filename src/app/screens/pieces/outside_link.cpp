/*
 * Limits outside addresses to http and https pages with a host, and opens them through a given
 * function, reporting a failed start as a banner.
 */
#include "app/screens/pieces/outside_link.hpp"

#include <QUrl>

#include "app/model/browser_failure.hpp"

namespace quillmere {

bool isOpenableWebAddress(const QUrl& address) {
    if (!address.isValid()) return false;
    const QString scheme = address.scheme().toLower();
    return (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !address.host().isEmpty();
}

void openWebPage(const std::function<bool(const QUrl&)>& open, const QUrl& page,
                 const std::function<void(std::optional<Banner>)>& say) {
    // A missing opener or a refused address does nothing at all, not even show a banner.
    if (!open || !isOpenableWebAddress(page)) return;
    if (!open(page) && say) say(browserFailure(page.toString().toStdString()));
}

}  // namespace quillmere
