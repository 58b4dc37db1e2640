#pragma once

// The shape every card of the screens is drawn in: a rounded rectangle with 14-pixel corners in the card colour,
// outlined by a one-pixel line in the card-line colour inside it.

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace quillmere {

inline constexpr double cardRadius = 14.0;

// Paints the card over the whole of `area` in the colours of `widget`'s appearance.
void paintCard(QPainter& painter, const QRectF& area, const QWidget& widget);

// The same shape with other corners and colours: a filled rounded rectangle and a one-pixel line inside it.
void paintRounded(QPainter& painter, const QRectF& area, double radius, const QColor& fill, const QColor& line);

}  // namespace quillmere
