/*
 * Places a product icon in its square and paints it. framesWhole picks the mode from the kicker,
 * imageRect gives the drawn rectangle, and paint clips to a rounded square unless the icon is
 * whole.
 */
#include "app/screens/studio/studio_icon.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace quillmere::StudioIcon {

bool framesWhole(std::string_view kicker) { return kicker.starts_with("Mac"); }

QRectF imageRect(const QRectF& square, bool whole) {
    if (!whole) return square;
    // Example: a 52-wide square becomes about 64.6 wide, centred on the same point.
    const double side = square.width() * 1024 / 824;
    QRectF enlarged(0, 0, side, side);
    enlarged.moveCenter(square.center());
    return enlarged;
}

void paint(QPainter& painter, const QRectF& square, const std::optional<QImage>& image, bool whole) {
    if (!image) return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!whole) {
        QPainterPath clip;
        clip.addRoundedRect(square, 0.225 * square.width(), 0.225 * square.width());
        // IntersectClip keeps any clip the caller already set.
        painter.setClipPath(clip, Qt::IntersectClip);
    }
    painter.drawImage(imageRect(square, whole), *image);
    painter.restore();
}

}  // namespace quillmere::StudioIcon
