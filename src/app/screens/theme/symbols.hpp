#pragma once

// The small monochrome symbols the screens name ("moon", "info.circle", "square.grid.2x2"...), drawn as SVG files
// among the application's resources and tinted when painted, so they look the same on every desktop whatever its
// icon theme.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quillmere::Symbols {

// Whether the resources hold a symbol of that name.
bool has(const QString& name);

// The symbol `size` logical pixels square in `colour`, drawn for `ratio` device pixels per logical pixel; a null
// pixmap for a name the resources lack.
QPixmap pixmap(const QString& name, const QColor& colour, int size, qreal ratio = 1.0);

// The same as an icon for buttons and rows, drawn at 1x and 2x.
QIcon icon(const QString& name, const QColor& colour, int size);

}  // namespace quillmere::Symbols
