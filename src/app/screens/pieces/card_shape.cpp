#include "app/screens/pieces/card_shape.hpp"

#include <QPainter>
#include <QPainterPath>

#include "app/screens/theme/themed.hpp"

namespace quillmere {

void paintCard(QPainter& painter, const QRectF& area, const QWidget& widget) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(area, cardRadius, cardRadius);
    painter.fillPath(shape, Theme::colour(Theme::Colour::card, widget));
    // The line lies inside the shape: half a pixel in from its edge.
    QPainterPath line;
    line.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), cardRadius - 0.5, cardRadius - 0.5);
    painter.setPen(QPen(Theme::colour(Theme::Colour::cardLine, widget), 1.0));
    painter.drawPath(line);
    painter.restore();
}

}  // namespace quillmere
