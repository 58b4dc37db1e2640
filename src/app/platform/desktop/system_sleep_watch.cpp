#include "app/platform/desktop/system_sleep_watch.hpp"

#include <chrono>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "app/platform/application_id.hpp"

namespace quillmere {

namespace {

QString serviceName() { return QStringLiteral("org.freedesktop.login1"); }
QString objectPath() { return QStringLiteral("/org/freedesktop/login1"); }
QString interfaceName() { return QStringLiteral("org.freedesktop.login1.Manager"); }

// How often the clocks are compared, and the least gap that counts as sleep.
constexpr std::chrono::seconds clockPeriod{10};
constexpr std::chrono::seconds sleepThreshold{5};

Date now() { return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

}  // namespace

SystemSleepWatch::SystemSleepWatch(QDBusConnection systemBus, QObject* parent)
    : SleepWatch(parent), bus_(std::move(systemBus)), lastReading_(ClockReading::now()) {
    clockTimer_.setInterval(clockPeriod);
    connect(&clockTimer_, &QTimer::timeout, this, &SystemSleepWatch::compareClocks);
    clockTimer_.start();
    connect(&clockSet_, &ClockSetNotice::set, this, &SleepWatch::clockSet);
    if (!bus_.isConnected()) return;
    // Only logind itself (the owner of its name) is heard.
    bus_.connect(serviceName(), objectPath(), interfaceName(), QStringLiteral("PrepareForSleep"), this,
                 SLOT(onPrepareForSleep(bool)));
    takeInhibitor();
}

void SystemSleepWatch::takeInhibitor() {
    QDBusMessage inhibit =
        QDBusMessage::createMethodCall(serviceName(), objectPath(), interfaceName(), QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("sleep") << applicationName()
            << QStringLiteral("Noting when the computer goes to sleep, to catch up after waking")
            << QStringLiteral("delay");
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(inhibit), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &SystemSleepWatch::onInhibitor);
}

void SystemSleepWatch::onInhibitor(QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
    call->deleteLater();
    if (!reply.isValid() || !reply.value().isValid()) return;
    inhibitor_ = reply.value();
    if (!followsLogind_) {
        followsLogind_ = true;
        clockTimer_.stop();
    }
}

void SystemSleepWatch::onPrepareForSleep(bool start) {
    if (start) {
        Q_EMIT willSleep(now());
        // Letting go of the inhibitor lets the sleep go ahead.
        inhibitor_ = QDBusUnixFileDescriptor();
    } else {
        lastReading_ = ClockReading::now();
        Q_EMIT didWake();
        takeInhibitor();
    }
}

void SystemSleepWatch::compareClocks() {
    const ClockReading reading = ClockReading::now();
    const auto slept = sleptBetween(lastReading_, reading, sleepThreshold);
    lastReading_ = reading;
    if (!slept) return;
    Q_EMIT willSleep(now() - *slept);
    Q_EMIT didWake();
}

}  // namespace quillmere
