#pragma once

#include <vector>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

namespace quillmere::MenuBarGlyph {

// The tray item's picture: three stacked bars, widest at the bottom, and beside them the number of things that
// need the user. Sizes are in logical pixels; the image is 18 high, 22 wide without a number, and
// 22 + 3 + the number's width (rounded up) with one.
//
//     bar      x    y     width  opacity
//     top      5    2     12     0.45
//     middle   3.5  7.2   15     0.72
//     bottom   2    12.4  18     1.0        (each 3.6 high, corners rounded by 1.4)
struct Bar {
    QRectF rect;
    double opacity = 1.0;
};

inline constexpr double height = 18.0;
inline constexpr double barsWidth = 22.0;
inline constexpr double textLeft = 25.0;
inline constexpr double cornerRadius = 1.4;

const std::vector<Bar>& bars();

// The number as drawn beside the bars: empty below 1.
QString countText(int count);

// The picture for a count, drawn in `ink` at `scale` device pixels per logical pixel. The tray does not tint
// pictures on this desktop, so the caller passes the panel's text colour.
QImage draw(int count, const QColor& ink = Qt::black, double scale = 1.0);

// What a screen reader says for the item, also its tooltip: "Quillmere, nothing needs you",
// "Quillmere, 1 thing for you", "Quillmere, 3 things for you".
QString accessibleText(int count);

}  // namespace quillmere::MenuBarGlyph
