/*
 * Makes the grain tile by filling each byte, row by row, with the top byte of a generator advanced
 * once per pixel, keeps one copy for the process, and paints it tiled at half scale, low opacity
 * and overlay composition.
 */
#include "app/screens/studio/grain.hpp"

#include <cstdint>

#include <QBrush>
#include <QPainter>
#include <QRectF>
#include <QTransform>

namespace quillmere::Grain {

QImage makeTile() {
    QImage image(tileSide, tileSide, QImage::Format_Grayscale8);
    std::uint64_t state = 0x5EED;
    for (int y = 0; y < tileSide; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < tileSide; ++x) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            row[x] = static_cast<uchar>(state >> 56);
        }
    }
    return image;
}

const QImage& tile() {
    // A function-local static, so the tile is built on the first call only and every later call
    // returns the same image.
    static const QImage made = makeTile();
    return made;
}

void paint(QPainter& painter, const QRectF& area) {
    // Saved and restored so the reduced opacity, overlay mode and smoothing do not carry into the
    // caller's later painting.
    painter.save();
    QBrush brush(tile());
    brush.setTransform(QTransform::fromScale(0.5, 0.5));
    // Multiplies the painter's current opacity, so grain over a fading area fades with it.
    painter.setOpacity(painter.opacity() * 0.07);
    painter.setCompositionMode(QPainter::CompositionMode_Overlay);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(area, brush);
    painter.restore();
}

}  // namespace quillmere::Grain
