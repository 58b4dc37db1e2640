#pragma once

// The fine grain over the studio window's ground: one 160 x 160 grey tile of noise from a fixed generator, made
// once for the process and painted at half scale (so it repeats every 80 pixels) at opacity 0.07 with overlay
// composition.

#include <QImage>

class QPainter;
class QRectF;

namespace quillmere::Grain {

inline constexpr int tileSide = 160;

// The tile: Format_Grayscale8, its bytes in row order the top 8 bits of a 64-bit linear congruential generator
// seeded with 0x5EED (state = state * 6364136223846793005 + 1442695040888963407 before each byte).
const QImage& tile();

// The tile's bytes, made afresh.
QImage makeTile();

// Paints the grain over `area`.
void paint(QPainter& painter, const QRectF& area);

}  // namespace quillmere::Grain
