#pragma once

// The studio's mark: a rounded amber face with two eyes and a smile, laid out on a 64-unit grid and turned -6
// degrees about its centre. Every coordinate scales with the square it is drawn in, so it keeps its proportions
// at any size.

class QPainter;
class QRectF;

namespace quillmere::StudioMark {

// Paints the mark into `square` (its width sets the scale): five fills and one stroke.
void paint(QPainter& painter, const QRectF& square);

}  // namespace quillmere::StudioMark
