#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

#include "app/shell/entry/appearance.hpp"
#include "app/shell/options.hpp"

namespace quillmere {
namespace {

Options parsed(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "quillmere");
    return Options::parse(arguments);
}

TEST(Appearance, DayWinsOverNightWhicheverComesFirst) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<Scheme> scheme;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--night"}, Scheme::dark},
        {{"--day"}, Scheme::light},
        {{"--night", "--day"}, Scheme::light},
        {{"--day", "--night"}, Scheme::light},
    };
    for (const Case& c : cases) EXPECT_EQ(forcedScheme(parsed(c.arguments)), c.scheme);
}

TEST(Appearance, GivesTheWholeApplicationFusionAndTheSchemesPalette) {
    auto& application = *qobject_cast<QApplication*>(QCoreApplication::instance());
    const QPalette before = QApplication::palette();

    applyScheme(application, *forcedScheme(parsed({"--night", "--day"})));
    EXPECT_EQ(application.style()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), lightPalette().color(QPalette::Window));

    applyScheme(application, Scheme::dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
    EXPECT_LT(darkPalette().color(QPalette::Window).lightness(), darkPalette().color(QPalette::WindowText).lightness());
    EXPECT_GT(lightPalette().color(QPalette::Window).lightness(),
              lightPalette().color(QPalette::WindowText).lightness());

    QApplication::setPalette(before);
}

}  // namespace
}  // namespace quillmere
