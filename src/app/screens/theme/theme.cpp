#include "app/screens/theme/theme.hpp"

#include <array>
#include <cstddef>
#include <utility>

#include <QFontDatabase>
#include <QString>

#include "app/platform/logging.hpp"
#include "app/screens/theme/resources.hpp"

namespace quillmere::Theme {
namespace {

using Contrast = ColourValues::Contrast;

// In the order of `Colour`. The marks of a state (normal, needs you, might have, no reading, not you) read at 3:1 or
// better on every ground they are drawn on, 4.5:1 in high contrast, and step in lightness from one another as well
// as in hue, so that no two states are told apart by hue alone: by day, from the lightest, no reading, might have,
// needs you, normal; by night, from the darkest, no reading, normal, needs you, might have. "Not you" is drawn as
// no reading is. "Not counted" is drawn hollow, an outline in the secondary text's colour, so its shape tells it
// from every filled mark.
const std::array<ColourValues, 19> colourTable{{
    {0xFFFFFF, 0x1C1C1E, {}},                            // window
    {0xF4F4F6, 0x232325, {}},                            // sidebar
    {0xECECEF, 0x2E2E30, Contrast{0x86868B, 0x8E8E93}},  // hairline
    {0xECECEF, 0x38383A, Contrast{0x6E6E73, 0xA1A1A6}},  // cardLine
    {0xFFFFFF, 0x232325, {}},                            // card
    {0xEEEEF1, 0x2C2C2E, {}},                            // fill
    {0x1D1D1F, 0xF5F5F7, {}},                            // label
    {0x6E6E73, 0xA1A1A6, Contrast{0x3A3A3C, 0xE5E5EA}},  // secondary
    {0x5856D6, 0x9B99FF, {}},                            // indigo
    {0x4F4CC9, 0x9B99FF, {}},                            // link
    {0x1B662E, 0x2DAA4C, Contrast{0x144921, 0x34C659}},  // normal
    {0xC63300, 0xFFA110, Contrast{0x952700, 0xFFC05F}},  // needsYou
    {0xB26A00, 0xFFCF89, Contrast{0x895200, 0xFFE3BB}},  // mightHave
    {0x8C8C91, 0x75757B, Contrast{0x6E6E74, 0x929297}},  // off
    {0x8C8C91, 0x75757B, Contrast{0x6E6E74, 0x929297}},  // empty
    {0x8A4B00, 0xFFD08A, {}},                            // amberText
    {0xFFF4E5, 0x3A2A10, {}},                            // amberChip
    {0xEEEEFC, 0x2A2A45, {}},                            // indigoChip
    {0x6E6E73, 0xA1A1A6, Contrast{0x3A3A3C, 0xE5E5EA}},  // notCounted
}};

// Loads the bundled font files once; the families stay registered for the life of the process.
bool loadFonts() {
    loadScreenResources();
    for (const char* file : {":/fonts/Inter-Regular.otf", ":/fonts/Inter-SemiBold.otf", ":/fonts/Inter-Bold.otf",
                             ":/fonts/JetBrainsMono-Regular.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
            qCWarning(quillmereScreens) << "A font of the screens did not load:" << file;
        }
    return true;
}

QFont made(const char* family, int pixels, QFont::Weight weight) {
    static const bool loaded = loadFonts();
    (void)loaded;
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QFont makeFont(Font which) {
    switch (which) {
    case Font::title: return made("Inter", 34, QFont::Bold);
    case Font::figure: return made("Inter", 28, QFont::DemiBold);
    case Font::rowTitle: return made("Inter", 15, QFont::DemiBold);
    case Font::body: return made("Inter", 13, QFont::Normal);
    case Font::small: return made("Inter", 12, QFont::Normal);
    case Font::section: return made("Inter", 11, QFont::DemiBold);
    case Font::mono: {
        QFont mono = made("JetBrains Mono", 12, QFont::Normal);
        mono.setStyleHint(QFont::Monospace);
        return mono;
    }
    }
    return made("Inter", 13, QFont::Normal);
}

// The theme colour of each palette role but the highlight; the appearance role carries the card line.
const std::array<std::pair<QPalette::ColorRole, Colour>, 18> paletteRoles{{
    {QPalette::Window, Colour::window},
    {QPalette::WindowText, Colour::label},
    {QPalette::Base, Colour::card},
    {QPalette::AlternateBase, Colour::sidebar},
    {QPalette::Text, Colour::label},
    {QPalette::Button, Colour::fill},
    {QPalette::ButtonText, Colour::label},
    {QPalette::BrightText, Colour::label},
    {QPalette::Light, Colour::card},
    {QPalette::Midlight, Colour::fill},
    {QPalette::Mid, Colour::hairline},
    {QPalette::Dark, Colour::cardLine},
    {appearanceRole, Colour::cardLine},
    {QPalette::Link, Colour::link},
    {QPalette::LinkVisited, Colour::link},
    {QPalette::ToolTipBase, Colour::card},
    {QPalette::ToolTipText, Colour::label},
    {QPalette::PlaceholderText, Colour::secondary},
}};

QColor opaque(QRgb value) { return QColor::fromRgb(qRed(value), qGreen(value), qBlue(value)); }

}  // namespace

ColourValues valuesOf(Colour colour) { return colourTable.at(static_cast<std::size_t>(colour)); }

bool isHollow(Colour colour) { return colour == Colour::notCounted; }

QRgb resolve(const ColourValues& values, Appearance appearance) {
    switch (appearance) {
    case Appearance::highContrastDark: return values.contrast ? values.contrast->night : values.dark;
    case Appearance::highContrastLight: return values.contrast ? values.contrast->day : values.light;
    case Appearance::dark: return values.dark;
    case Appearance::light: return values.light;
    }
    return values.light;
}

QColor colour(Colour colour, Appearance appearance) { return opaque(resolve(valuesOf(colour), appearance)); }

QFont font(Font which) {
    static const std::array<QFont, 7> fonts{makeFont(Font::title),   makeFont(Font::figure), makeFont(Font::rowTitle),
                                            makeFont(Font::body),    makeFont(Font::small),  makeFont(Font::section),
                                            makeFont(Font::mono)};
    return fonts.at(static_cast<std::size_t>(which));
}

QFont textFont(int pixels, QFont::Weight weight) { return made("Inter", pixels, weight); }

QPalette palette(Appearance appearance) { return palette(appearance, colour(Colour::indigo, appearance)); }

QPalette palette(Appearance appearance, QColor tint) {
    QPalette made;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto& [role, named] : paletteRoles) made.setColor(group, role, colour(named, appearance));
        made.setColor(group, QPalette::Highlight, tint);
        made.setColor(group, QPalette::HighlightedText, QColor(Qt::white));
    }
    // Hints and what cannot be used now stay a step back from typed and live text. High contrast brings secondary
    // text close to the label colour, so they keep the plain appearance's secondary colour, which still reads well
    // on the high-contrast grounds.
    const QColor dimmed = colour(Colour::secondary, isDark(appearance) ? Appearance::dark : Appearance::light);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        made.setColor(group, QPalette::PlaceholderText, dimmed);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        made.setColor(QPalette::Disabled, role, dimmed);
    return made;
}

Appearance appearanceOf(const QPalette& palette) {
    const QRgb mark = palette.color(QPalette::Active, appearanceRole).rgb() & 0xFFFFFF;
    for (const auto appearance : {Appearance::dark, Appearance::highContrastLight, Appearance::highContrastDark})
        if (mark == resolve(valuesOf(Colour::cardLine), appearance)) return appearance;
    // A palette made elsewhere: its window's lightness tells dark from light.
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128 ? Appearance::dark : Appearance::light;
}

}  // namespace quillmere::Theme
