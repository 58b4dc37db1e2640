/*
 * Computes the relative luminance of sRGB colours and the contrast ratio between two of them, and
 * picks between white and the light label colour for text on a fill by comparing their ratios.
 */
#include "app/screens/theme/contrast.hpp"

#include <algorithm>
#include <cmath>

#include "app/screens/theme/theme.hpp"

namespace quillmere::Theme {
namespace {

double linear(int channel) {
    const double value = channel / 255.0;
    // Undoes the sRGB curve, giving each channel's linear light from 0 to 1.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double contrastRatio(const QColor& one, const QColor& other) {
    const double a = luminance(one);
    const double b = luminance(other);
    // The 0.05 added to both sides keeps the ratio finite for black: white on black gives 1.05 /
    // 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& fill) {
    const QColor white(Qt::white);
    const QColor dark = colour(Colour::label, Appearance::light);
    // A tie goes to white.
    return contrastRatio(white, fill) >= contrastRatio(dark, fill) ? white : dark;
}

}  // namespace quillmere::Theme
