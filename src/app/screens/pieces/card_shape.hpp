#pragma once

// The shape every card of the screens is drawn in: a rounded rectangle with 14-pixel corners in the card colour,
// outlined by a one-pixel line in the card-line colour inside it.

class QPainter;
class QRectF;
class QWidget;

namespace quillmere {

inline constexpr double cardRadius = 14.0;

// Paints the card over the whole of `area` in the colours of `widget`'s appearance.
void paintCard(QPainter& painter, const QRectF& area, const QWidget& widget);

}  // namespace quillmere
