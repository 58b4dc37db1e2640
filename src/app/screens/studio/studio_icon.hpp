#pragma once

// A product's icon in a square of a given size. An icon of a product whose kicker begins with "Mac" is drawn
// whole, enlarged by 1024 / 824 about the square's centre and not clipped (those icons hold their own margin);
// any other is drawn in the square and clipped to a rounded square of corner 0.225 x size. Without an image the
// square stays clear.

#include <optional>
#include <string_view>

#include <QImage>

class QPainter;
class QRectF;

namespace quillmere::StudioIcon {

// Whether a kicker frames its icon the "Mac" way: a capital M, exactly "Mac" at the start.
bool framesWhole(std::string_view kicker);

// Where the image is drawn for a square: the square itself, or the enlarged square around it.
QRectF imageRect(const QRectF& square, bool whole);

void paint(QPainter& painter, const QRectF& square, const std::optional<QImage>& image, bool whole);

}  // namespace quillmere::StudioIcon
