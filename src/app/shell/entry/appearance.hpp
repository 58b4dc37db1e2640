#pragma once

#include <optional>

#include <QPalette>

class QApplication;

namespace quillmere {

struct Options;

// The whole application's light or dark look: the Fusion style with a palette of our own. "--night" asks for the
// dark one and "--day" for the light one, which wins when both are given; without either the desktop's colour
// scheme decides (the settings portal's "color-scheme", light when it does not answer).
enum class Scheme {
    light,
    dark,
};

QPalette lightPalette();
QPalette darkPalette();

// The scheme the launch options force, if any.
std::optional<Scheme> forcedScheme(const Options& options);

// The desktop's preferred scheme, asked of the settings portal on the session bus; light without an answer.
Scheme desktopScheme();

// Fusion and the scheme's palette for the whole application.
void applyScheme(QApplication& application, Scheme scheme);

}  // namespace quillmere
