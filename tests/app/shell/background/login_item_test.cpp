/*
 * Checks the login item that writes, reads and removes a desktop autostart entry for the program
 * in a given folder. It covers the entry's file name and contents, the quoting of the program path
 * in its Exec line, the ways a desktop marks the entry off, and a folder that can't be made. It
 * also covers refusing a program that sits inside a named build folder. The helper execLine pulls
 * the command out of the entry text so the tests compare just that line.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/shell/background/login_item.hpp"

namespace quillmere {
namespace {

// Returns what follows "Exec=" on the first line that starts with it; `mid(5)` skips those five
// characters. It returns an empty array when no such line exists.
QByteArray execLine(const QByteArray& entry) {
    for (const QByteArray& line : entry.split('\n')) {
        if (line.startsWith("Exec=")) return line.mid(5);
    }
    return {};
}

TEST(LoginItem, WritesAnAutostartEntryAndReadsItsStatusBack) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("config/autostart"));
    const LoginItem item(folder, QStringLiteral("/opt/quillmere/bin/quillmere"));
    // The entry's file name is fixed whatever program is given.
    EXPECT_EQ(item.entryPath(), folder + QStringLiteral("/app.quillmere.Quillmere.desktop"));
    EXPECT_FALSE(item.enabled());

    ASSERT_TRUE(item.set(true));
    EXPECT_TRUE(item.enabled());
    QFile file(item.entryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray entry = file.readAll();
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nType=Application\n"));
    // A path with no special characters is written unquoted, followed by the `--autostart`
    // argument.
    EXPECT_EQ(execLine(entry), QByteArray("/opt/quillmere/bin/quillmere --autostart"));

    // Switching on an entry that is already there still succeeds.
    ASSERT_TRUE(item.set(true)) << "switching on twice keeps one entry";
    ASSERT_TRUE(item.set(false));
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_FALSE(item.enabled());
    // Removing an entry that does not exist counts as success.
    EXPECT_TRUE(item.set(false)) << "an entry that is not there is already off";
}

// The entry is written and then one line is appended. Either "Hidden=true" or
// "X-GNOME-Autostart-enabled=false" must make `enabled()` report off even though the file exists.
TEST(LoginItem, AnEntrySwitchedOffByTheDesktopReadsAsOff) {
    QTemporaryDir home;
    const LoginItem item(home.path(), QStringLiteral("/usr/bin/quillmere"));
    for (const QByteArray& line : {QByteArray("Hidden=true"), QByteArray("X-GNOME-Autostart-enabled=false")}) {
        ASSERT_TRUE(item.set(true));
        QFile file(item.entryPath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(line + '\n');
        file.close();
        EXPECT_FALSE(item.enabled()) << line.constData();
    }
}

// `autostartEntry` builds the entry text without writing it. Worked cases: a space only adds
// quotes. Each `"`, `$` and backtick gets two backslashes in front. One backslash becomes four.
// `%` is doubled. A semicolon stays inside the quotes, so it can't end the command.
TEST(LoginItem, QuotesTheProgramPathSoItStartsExactlyThatProgram) {
    struct Case {
        QString program;
        QByteArray exec;
    };
    const Case cases[] = {
        {QStringLiteral("/usr/bin/quillmere"), "/usr/bin/quillmere --autostart"},
        {QStringLiteral("/home/me/My Apps/quillmere"), "\"/home/me/My Apps/quillmere\" --autostart"},
        {QStringLiteral("/home/me/a\"b$c`d/quillmere"), "\"/home/me/a\\\\\"b\\\\$c\\\\`d/quillmere\" --autostart"},
        {QStringLiteral("/home/me/back\\slash/q"), "\"/home/me/back\\\\\\\\slash/q\" --autostart"},
        {QStringLiteral("/home/me/100%/quillmere"), "\"/home/me/100%%/quillmere\" --autostart"},
        {QStringLiteral("/home/me/x;rm -rf ~/q"), "\"/home/me/x;rm -rf ~/q\" --autostart"},
    };
    for (const Case& c : cases) EXPECT_EQ(execLine(autostartEntry(c.program)), c.exec) << c.program.toStdString();
}

// A plain file is put where the autostart folder should be, so the folder can't be created.
// `set(true)` must then return false and the item must read as off.
TEST(LoginItem, AFolderThatCannotBeMadeIsAFailureNotACrash) {
    QTemporaryDir home;
    QFile blocker(home.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const LoginItem item(blocker.fileName(), QStringLiteral("/usr/bin/quillmere"));
    EXPECT_FALSE(item.set(true));
    EXPECT_FALSE(item.enabled());
}

// The third constructor argument is the build folder. Programs inside it are refused, whether
// reached directly, through a symbolic link, or through "..". A sibling "build-other" that only
// shares the name's start is allowed, and so is the build folder itself.
TEST(LoginItem, TheProgramInItsBuildFolderIsNeverWrittenAsTheLoginItem) {
    QTemporaryDir scratch;
    const QString build = scratch.filePath(QStringLiteral("build"));
    ASSERT_TRUE(QDir().mkpath(build + QStringLiteral("/app/src/app")));
    ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("build-other"))));
    ASSERT_TRUE(QFile::link(build, scratch.filePath(QStringLiteral("linked"))));
    struct Case {
        QString program;
        bool possible;
    };
    const Case cases[] = {
        {build + QStringLiteral("/app/src/app/quillmere"), false},
        {scratch.filePath(QStringLiteral("linked/app/src/app/quillmere")), false},
        {build + QStringLiteral("/../build/app/quillmere"), false},
        {scratch.filePath(QStringLiteral("build-other/quillmere")), true},
        {QStringLiteral("/home/me/.local/bin/quillmere"), true},
        {build, true},
    };
    const QString autostart = scratch.filePath(QStringLiteral("autostart"));
    for (const Case& c : cases) {
        const LoginItem item(autostart, c.program, build);
        EXPECT_EQ(item.possible(), c.possible) << c.program.toStdString();
        EXPECT_EQ(item.set(true), c.possible) << c.program.toStdString();
        EXPECT_EQ(QFile::exists(item.entryPath()), c.possible) << c.program.toStdString();
        // Turning off succeeds even where turning on was refused, because no entry exists.
        EXPECT_TRUE(item.set(false)) << "turning it off always works";
    }
    // With no build folder given, a path that would be inside it is allowed.
    EXPECT_TRUE(LoginItem(autostart, build + QStringLiteral("/quillmere")).possible()) << "no build folder given";
}

}  // namespace
}  // namespace quillmere
