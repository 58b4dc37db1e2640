#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/shell/entry/single_instance.hpp"
#include "support/event_loop.hpp"
#include "support/private_bus.hpp"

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

}  // namespace
}  // namespace quillmere
