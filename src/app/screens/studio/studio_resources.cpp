/*
 * Locates and loads the studio's bundled data. It registers the compiled resource set once, looks
 * each file up under the root and then under its Studio subfolder, and reads the list and the
 * icons. resourceRoot() and list() cache through function-local statics, so the list file is
 * parsed once per process. Icons are read again on every call.
 */
#include "app/screens/studio/studio_resources.hpp"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QtGlobal>

Q_LOGGING_CATEGORY(studioResources, "quillmere.studio.resources")

// Outside any namespace, as the resource initialisers are.
static QString registerStudioResources() {
    // Q_INIT_RESOURCE must be called outside any namespace; the static in resourceRoot makes it
    // run once.
    Q_INIT_RESOURCE(studio);
    return QStringLiteral(":/studio");
}

namespace quillmere::Studio {

QString resourceRoot() {
    static const QString root = registerStudioResources();
    return root;
}

std::optional<QString> findResource(const QString& root, const QString& name) {
    // The root is tried before its Studio subfolder, so a file at the root wins.
    for (const QString& path : {root + QLatin1Char('/') + name, root + QStringLiteral("/Studio/") + name}) {
        if (QFile::exists(path)) return path;
    }
    return std::nullopt;
}

std::optional<StudioList> listAt(const QString& root) {
    const auto path = findResource(root, QStringLiteral("studio.json"));
    if (!path) return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(studioResources) << "cannot read the studio list" << *path << file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // decode is given the running product's id so that the product is left out of the list. An
    // empty result is logged and returned as is.
    auto list = StudioList::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                   ownProductId);
    if (!list) qCWarning(studioResources) << "the studio list is not of its shape:" << *path;
    return list;
}

const std::optional<StudioList>& list() {
    // A list that is absent or unusable is cached as empty too and is not tried again.
    static const std::optional<StudioList> list = listAt(resourceRoot());
    return list;
}

std::optional<QImage> iconAt(const QString& root, const QString& id) {
    const auto path = findResource(root, QStringLiteral("studio-") + id + QStringLiteral(".png"));
    if (!path) return std::nullopt;
    QImageReader reader(*path);
    QImage image = reader.read();
    // An unreadable image is logged at info level and treated as absent.
    if (image.isNull()) {
        qCInfo(studioResources) << "the icon is not an image:" << *path << reader.errorString();
        return std::nullopt;
    }
    return image;
}

std::optional<QImage> icon(const QString& id) { return iconAt(resourceRoot(), id); }

}  // namespace quillmere::Studio
