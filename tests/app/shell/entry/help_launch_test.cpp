#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "program_path.hpp"

namespace quillmere {
namespace {

// The program itself, asked for its options and its version: it answers on standard output and ends at once,
// without a display or a bus.
TEST(HelpLaunch, PrintsTheOptionsOrTheVersionAndEnds) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    struct Case {
        const char* argument;
        const char* expected;
    };
    for (const Case& c : {Case{"--help", "--select <screen>"}, Case{"--version", "Quillmere 0."}}) {
        SCOPED_TRACE(c.argument);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLMERE_PROGRAM), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        EXPECT_TRUE(output.contains(QString::fromLatin1(c.expected))) << output.toStdString();
    }
}

}  // namespace
}  // namespace quillmere
