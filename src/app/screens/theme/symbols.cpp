/*
 * Finds named SVG symbols among the resources and paints them in one colour. Every lookup goes
 * through `pathOf`, which registers the resources first, so the first call to any of these works.
 * `pixmap` renders the SVG at device-pixel size and then recolours it, and `icon` gathers such
 * pixmaps at two ratios.
 */
#include "app/screens/theme/symbols.hpp"

#include <cmath>

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "app/screens/theme/resources.hpp"

namespace quillmere::Symbols {
namespace {

QString pathOf(const QString& name) {
    loadScreenResources();
    return QStringLiteral(":/symbols/") + name + QStringLiteral(".svg"); }

}  // namespace

bool has(const QString& name) { return !name.isEmpty() && QFile::exists(pathOf(name)); }

QPixmap pixmap(const QString& name, const QColor& colour, int size, qreal ratio) {
    if (!has(name) || size <= 0) return {};
    QSvgRenderer renderer(pathOf(name));
    if (!renderer.isValid()) return {};
    // The square is sized in device pixels: size 16 at ratio 1.5 gives 24 pixels, and
    // `setDevicePixelRatio` below brings it back to 16 logical pixels.
    const int pixels = static_cast<int>(std::lround(size * ratio));
    QPixmap drawn(pixels, pixels);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    // Keep the shape's coverage and take the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(drawn.rect(), colour);
    painter.end();
    drawn.setDevicePixelRatio(ratio);
    return drawn;
}

QIcon icon(const QString& name, const QColor& colour, int size) {
    QIcon made;
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap drawn = pixmap(name, colour, size, ratio);
        // Unknown names or a size of zero give null pixmaps, which are skipped, so the icon is
        // then empty.
        if (!drawn.isNull()) made.addPixmap(drawn);
    }
    return made;
}

}  // namespace quillmere::Symbols
