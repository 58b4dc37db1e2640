/*
 * Tests the app's theme. It checks exact colour values per appearance, including how high contrast
 * falls back when a colour has no pair of its own. It checks the contrast required between every
 * pair of colours read against each other, and whether a palette reveals the appearance it was
 * built for. It also covers placeholder and disabled text, the fonts and their resolved faces,
 * text colours that follow their window's palette, and symbol drawing. Colours and palettes come
 * from Theme's functions for a given Appearance, and the checks compare the results as 24-bit
 * values or as contrast ratios.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <QFontInfo>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/screens/theme/contrast.hpp"
#include "app/screens/theme/symbols.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/screens/theme/themed.hpp"

namespace quillmere {
namespace {

using Theme::Colour;

// Alpha is masked off, so colours compare as plain 24-bit hex values.
QRgb rgb(const QColor& colour) { return colour.rgb() & 0xFFFFFF; }

TEST(Theme, ColoursTakeTheirValueForEachAppearance) {
    struct Case {
        Colour colour;
        Appearance appearance;
        QRgb expected;
    };
    const std::vector<Case> cases{
        {Colour::window, Appearance::light, 0xFFFFFF},
        {Colour::window, Appearance::dark, 0x1C1C1E},
        {Colour::sidebar, Appearance::dark, 0x232325},
        {Colour::fill, Appearance::light, 0xEEEEF1},
        {Colour::indigo, Appearance::light, 0x5856D6},
        {Colour::link, Appearance::dark, 0x9B99FF},
        {Colour::normal, Appearance::dark, 0x2DAA4C},
        {Colour::mightHave, Appearance::dark, 0xFFCF89},
        {Colour::off, Appearance::light, 0x8C8C91},
        {Colour::empty, Appearance::dark, 0x75757B},
        {Colour::amberText, Appearance::light, 0x8A4B00},
        {Colour::amberChip, Appearance::dark, 0x3A2A10},
        {Colour::indigoChip, Appearance::light, 0xEEEEFC},
        {Colour::needsYou, Appearance::light, 0xC63300},
        {Colour::needsYou, Appearance::dark, 0xFFA110},
        // High contrast takes a colour's own pair...
        {Colour::hairline, Appearance::highContrastDark, 0x8E8E93},
        {Colour::hairline, Appearance::highContrastLight, 0x86868B},
        {Colour::mightHave, Appearance::highContrastLight, 0x895200},
        {Colour::needsYou, Appearance::highContrastDark, 0xFFC05F},
        {Colour::secondary, Appearance::highContrastLight, 0x3A3A3C},
        {Colour::secondary, Appearance::highContrastDark, 0xE5E5EA},
        {Colour::cardLine, Appearance::highContrastLight, 0x6E6E73},
        {Colour::cardLine, Appearance::highContrastDark, 0xA1A1A6},
        // ...and without one, the plain value of its side.
        {Colour::label, Appearance::highContrastDark, 0xF5F5F7},
        {Colour::label, Appearance::highContrastLight, 0x1D1D1F},
        {Colour::card, Appearance::highContrastDark, 0x232325},
    };
    for (const Case& c : cases) {
        const QColor made = Theme::colour(c.colour, c.appearance);
        // Enums are printed through int because gtest has no printer for them.
        EXPECT_EQ(rgb(made), c.expected) << static_cast<int>(c.colour) << " in " << static_cast<int>(c.appearance);
        // Every theme colour is fully opaque, whatever the appearance.
        EXPECT_EQ(made.alpha(), 255);
    }
}

// Every pair of theme colours of which one is read against the other: text on its grounds, the marks of a state
// (strip cells, lane marks, dots) on theirs, lines on what they divide, and the states side by side, which must
// differ in lightness and not only in hue. High contrast asks more of text and marks and raises every mark and line.
TEST(Theme, EveryColourThatCarriesMeaningReadsAgainstWhatSurroundsItInEveryAppearance) {
    // Each kind sets a minimum ratio for the plain appearances and one for high contrast. Text
    // needs 4.5 in both. Marks need 3 and then 4.5. Lines need 1 and then 3. States shown side by
    // side need 1.25 in both, so they differ in lightness and not only in hue.
    enum class Kind { text, mark, line, apart };
    struct Need {
        double plain;
        double high;
    };
    const auto needOf = [](Kind kind) {
        switch (kind) {
        case Kind::text: return Need{4.5, 4.5};
        case Kind::mark: return Need{3.0, 4.5};
        case Kind::line: return Need{1.0, 3.0};
        case Kind::apart: return Need{1.25, 1.25};
        }
        // The switch covers every Kind, so this return exists only so the lambda does not fall off
        // its end.
        return Need{};
    };
    struct Pair {
        Colour one;
        Colour other;
        Kind kind;
    };
    std::vector<Pair> pairs;
    const std::vector<Colour> grounds{Colour::window, Colour::sidebar, Colour::card};
    for (const Colour text : {Colour::label, Colour::secondary})
        for (const Colour ground : grounds) pairs.push_back({text, ground, Kind::text});
    // Label text is also read on a fill, not only on the three grounds.
    pairs.push_back({Colour::label, Colour::fill, Kind::text});
    for (const Colour ground : {Colour::window, Colour::sidebar, Colour::card, Colour::indigoChip})
        pairs.push_back({Colour::link, ground, Kind::text});
    for (const Colour ground : {Colour::window, Colour::card, Colour::amberChip})
        pairs.push_back({Colour::amberText, ground, Kind::text});
    const std::vector<Colour> states{Colour::normal, Colour::needsYou, Colour::mightHave, Colour::off};
    for (const Colour mark : {Colour::normal, Colour::needsYou, Colour::mightHave, Colour::off, Colour::empty,
                              Colour::indigo, Colour::notCounted})
        for (const Colour ground : grounds) pairs.push_back({mark, ground, Kind::mark});
    // The hollow dot of a chip of an incident not counted.
    pairs.push_back({Colour::notCounted, Colour::indigoChip, Kind::mark});
    // The dot of a chip on the chip.
    pairs.push_back({Colour::needsYou, Colour::amberChip, Kind::mark});
    pairs.push_back({Colour::mightHave, Colour::amberChip, Kind::mark});
    pairs.push_back({Colour::indigo, Colour::indigoChip, Kind::mark});
    for (const Colour line : {Colour::hairline, Colour::cardLine})
        for (const Colour ground : grounds) pairs.push_back({line, ground, Kind::line});
    // A strip's day cells side by side, and a history lane's marks.
    for (std::size_t i = 0; i < states.size(); ++i)
        for (std::size_t j = i + 1; j < states.size(); ++j) pairs.push_back({states[i], states[j], Kind::apart});
    // The empty state is compared only with might-have and needs-you, beyond the pairs of the four
    // states with each other.
    pairs.push_back({Colour::empty, Colour::mightHave, Kind::apart});
    pairs.push_back({Colour::empty, Colour::needsYou, Kind::apart});

    for (const Pair& pair : pairs) {
        const Need need = needOf(pair.kind);
        const auto ratio = [&pair](Appearance appearance) {
            return Theme::contrastRatio(Theme::colour(pair.one, appearance), Theme::colour(pair.other, appearance));
        };
        const std::string name = std::to_string(static_cast<int>(pair.one)) + " on " +
                                  std::to_string(static_cast<int>(pair.other));
        EXPECT_GE(ratio(Appearance::light), need.plain) << name << " in light";
        EXPECT_GE(ratio(Appearance::dark), need.plain) << name << " in dark";
        EXPECT_GE(ratio(Appearance::highContrastLight), need.high) << name << " in high-contrast light";
        EXPECT_GE(ratio(Appearance::highContrastDark), need.high) << name << " in high-contrast dark";
        // Only marks and lines must also score at least as high in high contrast as in the
        // matching plain appearance. Text and states side by side need only meet their thresholds.
        if (pair.kind != Kind::mark && pair.kind != Kind::line) continue;
        EXPECT_GE(ratio(Appearance::highContrastLight), ratio(Appearance::light)) << name << ": high contrast raises it";
        EXPECT_GE(ratio(Appearance::highContrastDark), ratio(Appearance::dark)) << name << ": high contrast raises it";
    }
}

// Theme's own palettes map back to their appearance. Palettes built elsewhere are judged light or
// dark, and a custom highlight does not change the answer.
TEST(Theme, APaletteSaysWhichAppearanceItWasMadeFor) {
    for (const auto appearance : {Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                  Appearance::highContrastDark})
        EXPECT_EQ(Theme::appearanceOf(Theme::palette(appearance)), appearance) << static_cast<int>(appearance);
    EXPECT_EQ(Theme::appearanceOf(QPalette(Qt::white)), Appearance::light) << "a palette made elsewhere";
    EXPECT_EQ(Theme::appearanceOf(QPalette(Qt::black, QColor(0x1E, 0x1E, 0x20))), Appearance::dark);

    QPalette tinted = Theme::palette(Appearance::dark, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(tinted.color(QPalette::Highlight), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Theme::appearanceOf(tinted), Appearance::dark);
}

TEST(Theme, HintsAndDisabledTextStandApartFromTypedTextInEveryAppearanceYetStayReadable) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                        Appearance::highContrastDark}) {
        SCOPED_TRACE(static_cast<int>(appearance));
        const QPalette palette = Theme::palette(appearance);
        const QColor typed = palette.color(QPalette::Active, QPalette::Text);
        const QColor hint = palette.color(QPalette::Active, QPalette::PlaceholderText);
        // A placeholder must differ from typed text by at least 2:1 yet still reach 4.5 against
        // the field's base. Disabled button text must likewise differ by 2:1 from live button
        // text.
        EXPECT_GE(Theme::contrastRatio(hint, typed), 2.0) << "a placeholder looks like typed text";
        EXPECT_GE(Theme::contrastRatio(hint, palette.color(QPalette::Active, QPalette::Base)), 4.5);
        const QColor live = palette.color(QPalette::Active, QPalette::ButtonText);
        const QColor disabled = palette.color(QPalette::Disabled, QPalette::ButtonText);
        EXPECT_GE(Theme::contrastRatio(disabled, live), 2.0) << "a disabled button looks live";
    }
}

TEST(Theme, FontsAreTheBundledFacesSizedInPixels) {
    struct Case {
        Theme::Font font;
        int pixels;
        int weight;
        QString family;
    };
    const QString inter = QStringLiteral("Inter");
    const std::vector<Case> cases{
        {Theme::Font::title, 34, QFont::Bold, inter},
        {Theme::Font::figure, 28, QFont::DemiBold, inter},
        {Theme::Font::rowTitle, 15, QFont::DemiBold, inter},
        {Theme::Font::body, 13, QFont::Normal, inter},
        {Theme::Font::small, 12, QFont::Normal, inter},
        {Theme::Font::section, 11, QFont::DemiBold, inter},
        {Theme::Font::mono, 12, QFont::Normal, QStringLiteral("JetBrains Mono")},
    };
    // Both the requested font and the face it resolves to are checked, so a missing face or a
    // substituted weight fails here.
    for (const Case& c : cases) {
        const QFont font = Theme::font(c.font);
        const QFontInfo drawn(font);
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.family.toStdString();
        EXPECT_EQ(drawn.pixelSize(), c.pixels) << c.family.toStdString();
        EXPECT_EQ(drawn.weight(), c.weight) << c.family.toStdString();
        EXPECT_EQ(drawn.family(), c.family);
    }
    // The monospace font must resolve to a fixed-pitch face.
    EXPECT_TRUE(QFontInfo(Theme::font(Theme::Font::mono)).fixedPitch());
}

// followText keeps the label's text colour tied to its window's palette, and the colour updates
// whenever the window's palette is replaced.
TEST(Theme, AFollowedColourChangesWithTheAppearanceOfTheWindow) {
    QWidget window;
    window.setPalette(Theme::palette(Appearance::light));
    auto* label = new QLabel(QStringLiteral("Footer"), &window);
    Theme::followText(*label, Colour::secondary);
    EXPECT_EQ(rgb(label->palette().color(QPalette::WindowText)), 0x6E6E73u);

    window.setPalette(Theme::palette(Appearance::highContrastDark));
    EXPECT_EQ(rgb(label->palette().color(QPalette::WindowText)), 0xE5E5EAu);
    EXPECT_EQ(Theme::appearanceOf(*label), Appearance::highContrastDark);

    // Following another colour in the same role replaces the first rather than fighting it.
    Theme::followText(*label, Colour::link);
    window.setPalette(Theme::palette(Appearance::light));
    EXPECT_EQ(rgb(label->palette().color(QPalette::WindowText)), 0x4F4CC9u);
}

// Every symbol the screens name must exist. Drawn at 16 logical pixels with a ratio of 2, it is 32
// by 32 device pixels, and every nearly opaque pixel must be within 2 of the requested colour.
// More than 20 pixels must be inked.
TEST(Symbols, EverySymbolTheScreensNameIsDrawnInTheColourAsked) {
    for (const char* name : {"square.grid.2x2", "exclamationmark.circle", "arrow.triangle.branch", "calendar",
                             "clock", "plus", "moon", "wifi.slash", "info.circle"}) {
        const QString symbol = QString::fromLatin1(name);
        ASSERT_TRUE(Symbols::has(symbol)) << name;
        const QImage drawn = Symbols::pixmap(symbol, QColor(0x4F, 0x4C, 0xC9), 16, 2.0).toImage();
        ASSERT_EQ(drawn.size(), QSize(32, 32)) << name;
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                // Edge pixels blended by antialiasing are skipped, since only solid ink must match
                // the colour.
                if (pixel.alpha() < 250) continue;
                ++inked;
                // Premultiplied drawing may round a channel by one.
                EXPECT_NEAR(pixel.red(), 0x4F, 2) << name << " at " << x << "," << y;
                EXPECT_NEAR(pixel.green(), 0x4C, 2) << name << " at " << x << "," << y;
                EXPECT_NEAR(pixel.blue(), 0xC9, 2) << name << " at " << x << "," << y;
            }
        EXPECT_GT(inked, 20) << name;
    }
    // An unknown name is reported as absent and draws a null pixmap.
    EXPECT_FALSE(Symbols::has(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(Symbols::pixmap(QStringLiteral("no.such.symbol"), Qt::black, 16).isNull());
}

}  // namespace
}  // namespace quillmere
