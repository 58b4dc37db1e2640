#pragma once

#include <optional>

#include "app/screens/theme/appearance.hpp"

class QApplication;

namespace quillmere {

struct Options;

// The whole application's look: the application's style (Fusion with the theme's own controls) and the theme's
// palette for an appearance. "--night" asks for the dark scheme and "--day" for the light one, which wins when both
// are given; without either the desktop's colour scheme decides (the settings portal's "color-scheme", light when it
// does not answer). The desktop's contrast preference (the portal's "contrast") turns either scheme into its
// high-contrast appearance.
enum class Scheme {
    light,
    dark,
};

// The scheme the launch options force, if any.
std::optional<Scheme> forcedScheme(const Options& options);

// The desktop's preferred scheme, asked of the settings portal on the session bus; light without an answer.
Scheme desktopScheme();

// Whether the desktop asks for higher contrast; no without an answer.
bool desktopPrefersHighContrast();

// The appearance a scheme is drawn in, with or without high contrast.
Appearance appearanceFor(Scheme scheme, bool highContrast);

// The application's style and the theme's palette of the appearance for the whole application.
void applyAppearance(QApplication& application, Appearance appearance);

}  // namespace quillmere
