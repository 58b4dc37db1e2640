/*
 * Turns a shape image into a soft coloured shadow: the shape's alpha is padded by a margin,
 * blurred with three row-and-column box passes that approximate a Gaussian, and filled with the
 * colour. `paintShadow` then draws that image shifted back by the margin so the blur lines up
 * under the shape.
 */
#include "app/screens/studio/shadow.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainter>

namespace quillmere {
namespace {

// One pass of a box of half-width `r` along rows (stride 1) or columns (stride width), in place.
void boxPass(std::vector<float>& values, int width, int height, int r, bool alongRows) {
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int step = alongRows ? 1 : width;
    // Each line is copied out first because `values` is overwritten in place while its original
    // values are still needed for the running sum.
    std::vector<float> line(static_cast<std::size_t>(length));
    const float scale = 1.0F / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        const int start = alongRows ? l * width : l;
        for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(start + i * step)];
        // Samples outside the line count as zero, so edges fade toward transparent rather than
        // repeating the edge pixel.
        const auto valueAt = [&](int i) { return i < 0 || i >= length ? 0.0F : line[static_cast<std::size_t>(i)]; };
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += valueAt(i);
        for (int i = 0; i < length; ++i) {
            values[static_cast<std::size_t>(start + i * step)] = sum * scale;
            // A sliding window: the sample entering on the right is added and the one leaving on
            // the left removed, so each line costs one pass whatever `r` is.
            sum += valueAt(i + r + 1) - valueAt(i - r);
        }
    }
}

int boxHalfWidth(double deviation) {
    // Three passes of a box of width w have the variance 3 (w² - 1) / 12.
    const double width = std::sqrt(4 * deviation * deviation + 1);
    // Example: a deviation of 4 gives a width of √65 ≈ 8.06 and a half-width of 4; a deviation of
    // 0.5 gives 0, and then no blur is done.
    return std::max(0, static_cast<int>(std::lround((width - 1) / 2)));
}

}  // namespace

Shadow blurredShadow(const QImage& shape, double radius, const QColor& colour) {
    const double ratio = shape.devicePixelRatio();
    // The deviation is half the radius, in device pixels. Example: radius 8 at ratio 2 gives
    // deviation 8, r = 8 and a margin of 26 device pixels, 13 logical.
    const int r = boxHalfWidth(radius / 2 * ratio);
    // Three passes each spread the shape by `r`, so 3r plus 2 keeps the blur's tail inside the
    // image.
    const int margin = 3 * r + 2;
    const QImage source = shape.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width() + 2 * margin;
    const int height = source.height() + 2 * margin;
    const auto index = [width](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); };
    std::vector<float> alpha(index(0, height), 0.0F);
    for (int y = 0; y < source.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            alpha[index(x + margin, y + margin)] = static_cast<float>(qAlpha(row[x])) / 255.0F;
    }
    for (int pass = 0; pass < 3 && r > 0; ++pass) {
        boxPass(alpha, width, height, r, true);
        boxPass(alpha, width, height, r, false);
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Only the colour's red, green and blue are used; the shadow's alpha comes entirely from the
    // blurred shape.
    const QRgb opaque = colour.rgb();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = std::clamp(static_cast<int>(std::lround(alpha[index(x, y)] * 255.0F)), 0, 255);
            row[x] = qPremultiply(qRgba(qRed(opaque), qGreen(opaque), qBlue(opaque), a));
        }
    }
    image.setDevicePixelRatio(ratio);
    // The margin is returned in logical pixels to match the coordinates `paintShadow` works in.
    return {image, margin / ratio};
}

void paintShadow(QPainter& painter, const Shadow& shadow, QPointF shapeTopLeft, QPointF offset, double opacity) {
    // A shadow at zero or negative opacity is not drawn at all.
    if (opacity <= 0) return;
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    // Moving up and left by the margin puts the blurred shape's centre under the real shape before
    // the offset applies.
    painter.drawImage(shapeTopLeft + offset - QPointF(shadow.margin, shadow.margin), shadow.image);
    painter.restore();
}

}  // namespace quillmere
