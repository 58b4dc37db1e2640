/*
 * Checks how SingleInstance settles which launch runs, over a private session bus that the test
 * starts. The first claim on a bus gets `first`, and every later claim gets `second` and makes the
 * first emit showRequested. Once the first holder is destroyed the next claim gets `first` again.
 * A bus that cannot be reached gives `alone`.
 */
#include <gtest/gtest.h>

#include "app/shell/entry/single_instance.hpp"
#include "support/event_loop.hpp"
#include "support/private_bus.hpp"

namespace quillmere {
namespace {

using testing::PrivateBus;
using testing::spinUntil;

TEST(SingleInstance, ALaterLaunchAsksTheFirstToShowItselfAndLeaves) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    SingleInstance first(bus.connect(QStringLiteral("first")));
    int shown = 0;
    QObject::connect(&first, &SingleInstance::showRequested, [&shown] { ++shown; });
    EXPECT_EQ(first.claim(), SingleInstance::Claim::first);

    SingleInstance second(bus.connect(QStringLiteral("second")));
    EXPECT_EQ(second.claim(), SingleInstance::Claim::second);
    // The request to show reaches the first holder only through the event loop, so the test spins
    // until `shown` counts it; each later launch adds exactly one.
    EXPECT_TRUE(spinUntil([&shown] { return shown == 1; }));

    SingleInstance third(bus.connect(QStringLiteral("third")));
    EXPECT_EQ(third.claim(), SingleInstance::Claim::second);
    EXPECT_TRUE(spinUntil([&shown] { return shown == 2; }));
}

TEST(SingleInstance, TheNameIsFreeAgainOnceTheFirstHasGone) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    {
        SingleInstance first(bus.connect(QStringLiteral("first")));
        ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    }
    SingleInstance next(bus.connect(QStringLiteral("next")));
    EXPECT_EQ(next.claim(), SingleInstance::Claim::first);
}

TEST(SingleInstance, WithoutASessionBusTheLaunchRunsAlone) {
    // This address can never be reached, so claim falls back to `alone` rather than failing the
    // launch.
    SingleInstance alone(QDBusConnection::connectToBus(QStringLiteral("unix:path=/dev/null/no-bus"),
                                                       QStringLiteral("no-bus")));
    EXPECT_EQ(alone.claim(), SingleInstance::Claim::alone);
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

}  // namespace
}  // namespace quillmere
