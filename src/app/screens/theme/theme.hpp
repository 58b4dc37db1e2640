#pragma once

// The one source of colours and fonts for the main window, its screens and sheets. Every colour has a light and a
// dark value, and the lines, secondary text and the marks of a state have a pair of their own for high contrast; what a widget shows follows the appearance of
// the palette it inherits, so a change of appearance recolours every widget at once.
//
//     colour(Colour::hairline, Appearance::highContrastDark) -> #8E8E93
//     colour(Colour::label, Appearance::highContrastDark)    -> #F5F5F7 (no pair of its own: the dark value)
//     font(Font::body)                                        -> Inter, 13 pixels, regular

#include <optional>

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRgb>

#include "app/screens/theme/appearance.hpp"

namespace quillmere::Theme {

enum class Colour {
    window,      // background of the detail area and of the welcome screen
    sidebar,     // sidebar-toned panels
    hairline,    // one-pixel separator lines
    cardLine,    // border of cards
    card,        // background of cards
    fill,        // soft fill behind the banner and small panels
    label,       // primary text, screen titles, contrast borders
    secondary,   // secondary text, footers, captions
    indigo,      // the accent: window tint, the dot of an indigo chip, marks
    link,        // links, plain buttons, action icons, indigo chip text
    normal,      // a normal day or service
    needsYou,    // something that needs the user, an affecting incident
    mightHave,   // a might-have day
    off,         // a day with no reading
    empty,       // an empty lane in the history
    amberText,   // text of amber chips and warnings
    amberChip,   // background of amber chips
    indigoChip,  // background of indigo chips
    notCounted,  // the mark of an incident not counted against its app, drawn hollow (an outline) wherever it is
};

// Whether marks of the colour are drawn as an outline, not filled: a mark of its own, told from every filled one by
// its shape as well as its colour.
bool isHollow(Colour colour);

// A colour's values as 0xRRGGBB numbers.
struct ColourValues {
    QRgb light = 0;
    QRgb dark = 0;
    struct Contrast {
        QRgb day = 0;
        QRgb night = 0;
    };
    std::optional<Contrast> contrast;
};

ColourValues valuesOf(Colour colour);

// The value for an appearance: high contrast takes the colour's own pair when it has one, else its light or dark
// value.
QRgb resolve(const ColourValues& values, Appearance appearance);

// The opaque colour of a named colour in an appearance.
QColor colour(Colour colour, Appearance appearance);

enum class Font {
    title,     // 34, bold
    figure,    // 28, semibold
    rowTitle,  // 15, semibold
    body,      // 13, regular
    small,     // 12, regular
    section,   // 11, semibold
    mono,      // 12, regular, monospaced
};

// Fonts are sized in pixels, so that a 13 drawn on a screen of any density is 13 logical pixels tall. The text
// fonts are Inter and the monospaced one JetBrains Mono, both among the application's resources; they are loaded
// on the first call.
QFont font(Font font);
QFont textFont(int pixels, QFont::Weight weight = QFont::Normal);

// The palette of a whole application or window in an appearance, with `tint` as its highlight.
QPalette palette(Appearance appearance, QColor tint);
QPalette palette(Appearance appearance);

// The appearance a palette made by `palette` stands for, read from its shadow role, which holds the card line (a
// colour that differs in all four appearances) and which widgets leave alone. A palette made elsewhere reads as
// dark when its window colour is dark, else as light.
// Where text starts: in the detail column (the toolbar's title, the banner's icon, every screen's content) and in
// the sidebar (its rows, its headings and "Add an app").
inline constexpr int detailEdge = 36;
inline constexpr int sidebarEdge = 18;

inline constexpr QPalette::ColorRole appearanceRole = QPalette::Shadow;
Appearance appearanceOf(const QPalette& palette);

}  // namespace quillmere::Theme
