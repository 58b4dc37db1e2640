#include <filesystem>
#include <fstream>
#include <variant>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/platform/state_lock.hpp"
#include "app/shell/entry/single_instance.hpp"
#include "support/event_loop.hpp"
#include "support/private_bus.hpp"

#include "program_path.hpp"

namespace quillmere {
namespace {

using testing::PrivateBus;
using testing::spinUntil;

// The program itself, started a second time on a desktop (a private session bus) where Quillmere already runs.
TEST(SecondLaunch, ExitsAtOnceAndRaisesTheRunningOne) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    SingleInstance running(bus.connect(QStringLiteral("running")));
    ASSERT_EQ(running.claim(), SingleInstance::Claim::first);
    int shown = 0;
    QObject::connect(&running, &SingleInstance::showRequested, [&shown] { ++shown; });

    // A home of its own, so that a launch that did not leave touches nothing of the user's.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QUILLMERE_PROGRAM), {QStringLiteral("--demo")});
    ASSERT_TRUE(second.waitForStarted(10000));

    const bool ended = spinUntil([&second] { return second.state() == QProcess::NotRunning; },
                                 std::chrono::seconds(60));
    if (!ended) {
        second.kill();
        second.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the second launch kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(shown, 1);
}

// Without a session bus the D-Bus name keeps nobody away: the lock beside the state file does. The test holds it as
// the running copy would; the program started against the same data folder says so and leaves the state alone.
TEST(SecondLaunch, WithoutASessionBusTheStateFilesLockSendsTheSecondAway) {
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    const std::filesystem::path state = std::filesystem::path(data.toStdString()) / "Quillmere" / "quillmere.json";
    auto running = StateLock::take(state);
    ASSERT_TRUE(std::holds_alternative<StateLock>(running));
    const QByteArray saved = QByteArrayLiteral("{\"apps\":[],\"version\":1}");
    {
        std::ofstream file(state, std::ios::binary);
        file.write(saved.constData(), saved.size());
    }
    const QDateTime written = QFileInfo(QString::fromStdString(state.string())).lastModified();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/dev/null/no-bus"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QUILLMERE_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    const bool ended = second.waitForFinished(60000);
    if (!ended) {
        second.kill();
        second.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the second copy kept running beside the first";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("Quillmere is already running."));
    QFile file(QString::fromStdString(state.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
}

}  // namespace
}  // namespace quillmere
