/*
 * Draws the studio mark with vector shapes on a 64-unit grid. The painter is rotated about the
 * square's centre, moved to the square's corner and scaled by width / 64, so every later
 * coordinate is in grid units.
 */
#include "app/screens/studio/studio_mark.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include "app/screens/studio/studio_look.hpp"

namespace quillmere::StudioMark {

void paint(QPainter& painter, const QRectF& square) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale comes from the width alone; the height is used only to find the corner. A
    // non-square rectangle therefore keeps the mark's proportions.
    const double s = square.width() / 64;
    painter.translate(square.center());
    painter.rotate(-6);
    painter.translate(-square.width() / 2, -square.height() / 2);
    painter.scale(s, s);

    // The gradient spans the face's own top (12) to its bottom (52), from amberLight to amber.
    QLinearGradient face(QPointF(0, 12), QPointF(0, 52));
    face.setColorAt(0, StudioLook::amberLight());
    face.setColorAt(1, StudioLook::amber());
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(8, 12, 48, 40), 12, 12);

    for (const double x : {19.8, 35.8}) {
        painter.setBrush(StudioLook::deep());
        painter.drawEllipse(QRectF(x, 25.8, 8.4, 8.4));
        painter.setBrush(StudioLook::markHighlight());
        // Each highlight sits toward the upper right of its eye.
        painter.drawEllipse(QRectF(x + 4.3, 27.3, 2.6, 2.6));
    }

    QPainterPath smile(QPointF(27, 40.5));
    smile.quadTo(QPointF(32, 44.5), QPointF(37, 40.5));
    // Round caps give the smile's two ends rounded tips.
    QPen line(StudioLook::deep(), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    line.setMiterLimit(10);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(line);
    painter.drawPath(smile);
    painter.restore();
}

}  // namespace quillmere::StudioMark
