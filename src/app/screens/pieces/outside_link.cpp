#include "app/screens/pieces/outside_link.hpp"

#include <QUrl>

namespace quillmere {

bool isOpenableWebAddress(const QUrl& address) {
    if (!address.isValid()) return false;
    const QString scheme = address.scheme().toLower();
    return (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !address.host().isEmpty();
}

}  // namespace quillmere
