#pragma once

#include <QString>
#include <QUrl>

namespace quillmere {

// The maker's pages the Help menu opens in the browser. The sites are set here, in one place; the paths and
// the query are fixed: the support page lies under "/quillmere", the update page is "/update?v=" followed by
// the application's short version (nothing after "v=" without one).
inline QString supportSite() { return QStringLiteral("https://support.ferncastle.app"); }
inline QString productSite() { return QStringLiteral("https://quillmere.app"); }

QUrl supportPage();
QUrl updatePage(const QString& version);

}  // namespace quillmere
