#pragma once

// How well one colour reads on another, as the ratio of their relative luminances (1 to 21), and the plain
// colour that reads best on a fill.
//
//     contrastRatio(white, black)          -> 21
//     contrastRatio(#5856D6, white)        -> 5.6
//     readableOn(#9B99FF)                  -> near black (white would give 2.5)

#include <QColor>

namespace quillmere::Theme {

// The relative luminance of an sRGB colour, 0 for black to 1 for white; alpha is ignored.
double luminance(const QColor& colour);

double contrastRatio(const QColor& one, const QColor& other);

// White or the dark label colour, whichever reads better on `fill`.
QColor readableOn(const QColor& fill);

}  // namespace quillmere::Theme
