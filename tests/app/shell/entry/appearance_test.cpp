/*
 * Checks how command-line flags force a colour scheme, how a scheme plus the high-contrast flag
 * maps to one of four appearances, and what applying an appearance does to the shared
 * QApplication. Applying an appearance installs the theme's control style over Fusion, a palette
 * from which the appearance can be read back, and a typeface that menus, dialogs and screen labels
 * all resolve to. The application object is shared by every test in the binary. So each test that
 * changes its palette or font saves them first and puts them back at the end.
 */
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QMenu>
#include <QStyle>

#include <gtest/gtest.h>

#include "app/screens/pieces/text_pieces.hpp"
#include "app/screens/theme/control_style.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/shell/entry/appearance.hpp"
#include "app/platform/options.hpp"

namespace quillmere {
namespace {

// Options::parse takes a whole argument vector whose first entry is the program name, so one is
// put in front; for example {"--day"} becomes {"quillmere", "--day"}.
Options parsed(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "quillmere");
    return Options::parse(arguments);
}

TEST(Appearance, DayWinsOverNightWhicheverComesFirst) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<Scheme> scheme;
    };
    // No flags gives no forced scheme, and either flag alone gives its own scheme. The last two
    // rows give both flags in each order, and light is expected both times.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--night"}, Scheme::dark},
        {{"--day"}, Scheme::light},
        {{"--night", "--day"}, Scheme::light},
        {{"--day", "--night"}, Scheme::light},
    };
    for (const Case& c : cases) EXPECT_EQ(forcedScheme(parsed(c.arguments)), c.scheme);
}

TEST(Appearance, HighContrastTurnsEitherSchemeIntoItsContrastAppearance) {
    EXPECT_EQ(appearanceFor(Scheme::light, false), Appearance::light);
    EXPECT_EQ(appearanceFor(Scheme::dark, false), Appearance::dark);
    EXPECT_EQ(appearanceFor(Scheme::light, true), Appearance::highContrastLight);
    EXPECT_EQ(appearanceFor(Scheme::dark, true), Appearance::highContrastDark);
}

TEST(Appearance, GivesTheWholeApplicationItsStyleOverFusionAndTheThemesPaletteOfTheAppearance) {
    // Relies on the test binary having created a QApplication before any test runs.
    auto& application = *qobject_cast<QApplication*>(QCoreApplication::instance());
    // Kept so that the appearances applied in the loop do not carry over into later tests.
    const QPalette before = QApplication::palette();

    // Each of the four appearances is applied in turn on the same application, so every check also
    // shows that a new call replaces what the previous one set.
    for (const auto appearance : {Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                  Appearance::highContrastDark}) {
        applyAppearance(application, appearance);
        const auto* style = dynamic_cast<const Theme::ControlStyle*>(application.style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("fusion"));
        // What the screens draw reads the appearance back from the palette they inherit.
        EXPECT_EQ(Theme::appearanceOf(QApplication::palette()), appearance);
        // The Window role is one concrete check that the palette's colours come from the theme's
        // table for this very appearance.
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), Theme::colour(Theme::Colour::window, appearance));
    }

    QApplication::setPalette(before);
}

TEST(Appearance, MenusDialogsAndTheScreensShareTheThemesTypeface) {
    auto& application = *qobject_cast<QApplication*>(QCoreApplication::instance());
    // The font is application-wide too, so it is saved along with the palette and both are
    // restored at the end.
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    applyAppearance(application, Appearance::light);

    QMenu menu;
    QDialog dialog;
    QWidget page;
    // A label built the way screens build their text, with the theme's body font, serves as the
    // reference for what screens show.
    QLabel* content = plainLabel(&page, Theme::font(Theme::Font::body), Theme::Colour::label);
    const QString family = Theme::font(Theme::Font::body).family();
    // QFontInfo compares the family actually resolved on this system, while the two checks below
    // compare the family requested; both must agree with the theme.
    EXPECT_EQ(QFontInfo(menu.font()).family(), QFontInfo(content->font()).family());
    EXPECT_EQ(QFontInfo(dialog.font()).family(), QFontInfo(content->font()).family());
    EXPECT_EQ(menu.font().family(), family);
    EXPECT_EQ(dialog.font().family(), family);

    QApplication::setPalette(palette);
    QApplication::setFont(font);
}

}  // namespace
}  // namespace quillmere
