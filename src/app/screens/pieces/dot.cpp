/*
 * Works out how a state dot looks, then paints it. dotLook turns a theme colour, the ring wish and
 * the appearance into a colour, a ring flag and an optional border. paintEvent asks for that look
 * again on every paint, so a change of appearance shows without any setter being called. The
 * setters only store the value and schedule a repaint.
 */
#include "app/screens/pieces/dot.hpp"

#include <QPainter>

#include "app/screens/theme/themed.hpp"

namespace quillmere {

DotLook dotLook(Theme::Colour colour, bool ring, Appearance appearance) {
    // A hollow colour forces the ring even when `ring` is false. The border starts empty.
    DotLook look{Theme::colour(colour, appearance), ring || Theme::isHollow(colour), std::nullopt};
    if (!look.ring && isHighContrast(appearance)) {
        QColor border = Theme::colour(Theme::Colour::label, appearance);
        // The border is the label colour at 0.8 alpha.
        border.setAlphaF(0.8F);
        look.border = border;
    }
    return look;
}

Dot::Dot(Theme::Colour colour, bool ring, QWidget* parent) : QWidget(parent), colour_(colour), ring_(ring) {
    setFixedSize(dotSize, dotSize);
    setAccessibleName({});
    setFocusPolicy(Qt::NoFocus);
}

void Dot::setColour(Theme::Colour colour) {
    colour_ = colour;
    update();
}

void Dot::setRing(bool ring) {
    ring_ = ring;
    update();
}

void Dot::paintEvent(QPaintEvent*) {
    const DotLook look = dotLook(colour_, ring_, Theme::appearanceOf(*this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, dotSize, dotSize);
    if (look.ring) {
        // Drawn inside the circle: the pen's middle runs 0.75 inside its edge.
        painter.setPen(QPen(look.colour, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.colour);
    painter.drawEllipse(circle);
    if (look.border) {
        painter.setPen(QPen(*look.border, 1.0));
        painter.setBrush(Qt::NoBrush);
        // The one-pixel pen is inset by half its width, so the border lies wholly inside the
        // 8-pixel square, over the fill's edge.
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

}  // namespace quillmere
