#include <optional>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "app/platform/command_line.hpp"

namespace quillmere {
namespace {

std::optional<QString> answerTo(QStringList arguments) {
    arguments.prepend(QStringLiteral("quillmere"));
    return commandLineAnswer(arguments, QStringLiteral("Quillmere"), QStringLiteral("0.1.0"));
}

TEST(CommandLine, HelpListsTheLaunchOptions) {
    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const auto help = answerTo({QString::fromLatin1(asked)});
        ASSERT_TRUE(help.has_value());
        for (const char* option : {"--demo", "--quiet", "--shot", "--welcome", "--night", "--day", "--settings",
                                   "--menubar", "--studio", "--autostart", "--select <screen>", "--state <state>",
                                   "--version"}) {
            EXPECT_TRUE(help->contains(QString::fromLatin1(option))) << option;
        }
    }
}

TEST(CommandLine, VersionNamesTheProgramAndOtherArgumentsStartIt) {
    EXPECT_EQ(answerTo({QStringLiteral("--version")}), QStringLiteral("Quillmere 0.1.0"));
    EXPECT_EQ(answerTo({QStringLiteral("--demo"), QStringLiteral("-v")}), QStringLiteral("Quillmere 0.1.0"));
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("--demo")}, QStringList{QStringLiteral("--select=needs")},
          QStringList{QStringLiteral("-psn_0_12345"), QStringLiteral("--Help"), QStringLiteral("==--demo")},
          QStringList{QStringLiteral("--select")}}) {
        EXPECT_EQ(answerTo(arguments), std::nullopt) << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

}  // namespace
}  // namespace quillmere
