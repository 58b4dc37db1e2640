#pragma once

// Widgets drawn in theme colours. A widget's appearance is the one its inherited palette stands for; a widget
// that follows a theme colour in one of its palette roles gets that colour again whenever its palette changes
// (a change of appearance, or being placed in another window).

#include <functional>

#include <QPalette>
#include <QWidget>

#include "app/screens/theme/appearance.hpp"
#include "app/screens/theme/theme.hpp"

namespace quillmere::Theme {

Appearance appearanceOf(const QWidget& widget);

QColor colour(Colour colour, const QWidget& widget);

// Keeps `role` of the widget's palette at `colour` from now on; following another colour in the same role
// replaces the first. The role that carries the appearance cannot be followed.
void follow(QWidget& widget, QPalette::ColorRole role, Colour colour);

// Runs `redraw` now and after every change of the widget's palette: for what a palette role cannot carry, such
// as a tinted symbol.
void whenRecoloured(QWidget& widget, std::function<void()> redraw);

// A label's text colour and a widget's own background.
void followText(QWidget& widget, Colour colour);
void followBackground(QWidget& widget, Colour colour);

}  // namespace quillmere::Theme
