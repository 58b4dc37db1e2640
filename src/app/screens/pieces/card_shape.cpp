/*
 * Draws a filled rounded rectangle and its outline. The painter is saved and restored, so the
 * caller's pen and render hints survive the call.
 */
#include "app/screens/pieces/card_shape.hpp"

#include <QPainter>
#include <QPainterPath>

#include "app/screens/theme/themed.hpp"

namespace quillmere {

void paintCard(QPainter& painter, const QRectF& area, const QWidget& widget) {
    paintRounded(painter, area, cardRadius, Theme::colour(Theme::Colour::card, widget),
                 Theme::colour(Theme::Colour::cardLine, widget));
}

void paintRounded(QPainter& painter, const QRectF& area, double radius, const QColor& fill, const QColor& line) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(area, radius, radius);
    painter.fillPath(shape, fill);
    // The line lies inside the shape: half a pixel in from its edge.
    QPainterPath inside;
    // A 1-pixel pen is centred on its path; moving the path and its radius half a pixel inward
    // keeps the whole stroke inside the fill, following its curve.
    inside.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(line, 1.0));
    painter.drawPath(inside);
    painter.restore();
}

}  // namespace quillmere
