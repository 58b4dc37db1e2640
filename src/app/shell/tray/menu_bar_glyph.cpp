/*
 * Draws the tray icon's image. The three bars go at fixed logical positions, and the count's
 * digits go to their right. The image is transparent and sized for the count and the device scale.
 * The same count also yields the text a screen reader speaks.
 */
#include "app/shell/tray/menu_bar_glyph.hpp"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace quillmere::MenuBarGlyph {

namespace {

// 72 dots per inch: one point of the number's font is one logical pixel of the picture.
constexpr int pointPerPixelDotsPerMeter = 2835;

QFont numberFont() {
    QFont font;
    font.setPointSizeF(12.5);
    font.setWeight(QFont::DemiBold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

const std::vector<Bar>& bars() {
    static const std::vector<Bar> shape{
        {QRectF(5.0, 2.0, 12.0, 3.6), 0.45},
        {QRectF(3.5, 7.2, 15.0, 3.6), 0.72},
        {QRectF(2.0, 12.4, 18.0, 3.6), 1.0},
    };
    return shape;
}

QString countText(int count) { return count < 1 ? QString() : QString::number(count); }

QImage draw(int count, const QColor& ink, double scale) {
    const QString text = countText(count);
    // The font is measured against a 1×1 image with the same dots per metre as the real image, so
    // the measured width matches what is later drawn.
    QImage measure(1, 1, QImage::Format_ARGB32_Premultiplied);
    measure.setDotsPerMeterX(pointPerPixelDotsPerMeter);
    measure.setDotsPerMeterY(pointPerPixelDotsPerMeter);
    const QFont font = numberFont();
    const QFontMetricsF metrics(font, &measure);
    // A count of 0 gives width 22. A count of 12 whose text advances 13.4 gives 25 + ceil(13.4) =
    // 39.
    const double width = text.isEmpty() ? barsWidth : textLeft + std::ceil(metrics.horizontalAdvance(text));

    // Sizes are rounded up to device pixels. At scale 2, a width of 39 gives 78 × 36 pixels.
    QImage image(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(pointPerPixelDotsPerMeter);
    image.setDotsPerMeterY(pointPerPixelDotsPerMeter);
    // With this ratio the painter works in logical pixels, so the bar rectangles need no scaling.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Bar& bar : bars()) {
        QColor fill = ink;
        // The bar's opacity replaces the ink's own alpha; the text keeps the ink as passed.
        fill.setAlphaF(static_cast<float>(bar.opacity));
        painter.setBrush(fill);
        painter.drawRoundedRect(bar.rect, cornerRadius, cornerRadius);
    }
    if (!text.isEmpty()) {
        painter.setFont(font);
        painter.setPen(ink);
        // The text's line box is centred in the 18-pixel height, and the baseline sits one ascent
        // below its top.
        const double top = (height - metrics.height()) / 2.0;
        painter.drawText(QPointF(textLeft, top + metrics.ascent()), text);
    }
    return image;
}

QString accessibleText(int count) {
    // Zero and negative counts both read as nothing.
    if (count < 1) return QStringLiteral("Quillmere, nothing needs you");
    return QStringLiteral("Quillmere, %1 thing%2 for you")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace quillmere::MenuBarGlyph
