#include "app/shell/window/web_pages.hpp"

namespace quillmere {

QUrl supportPage() { return QUrl(supportSite() + QStringLiteral("/quillmere")); }

// Written out by hand: a query item with an empty value would lose its "=".
QUrl updatePage(const QString& version) {
    return QUrl(productSite() + QStringLiteral("/update?v=") + QString::fromLatin1(QUrl::toPercentEncoding(version)));
}

}  // namespace quillmere
