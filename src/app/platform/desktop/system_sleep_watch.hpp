#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QTimer>

#include "app/platform/desktop/clock_gap.hpp"
#include "app/platform/desktop/clock_set_notice.hpp"
#include "app/platform/desktop/sleep_watch.hpp"

class QDBusPendingCallWatcher;

namespace quillmere {

// The sleep watch of a running application. With logind on the system bus it holds a "delay" inhibitor, so the
// moment before sleep is seen: on PrepareForSleep(true) it reports sleep and lets the inhibitor go, on
// PrepareForSleep(false) it reports the wake and takes a new one. Until logind has granted an inhibitor (and
// for good without a system bus) it compares the monotonic and boot-time clocks every few seconds instead, and
// reports a sleep it finds afterwards, with its start moved back by the time slept. The clock being set it hears from
// the system at once (ClockSetNotice).
class SystemSleepWatch : public SleepWatch {
    Q_OBJECT

public:
    explicit SystemSleepWatch(QDBusConnection systemBus = QDBusConnection::systemBus(), QObject* parent = nullptr);

    // Whether logind's warnings are used (else the clock comparison is).
    bool followsLogind() const { return followsLogind_; }
    // Whether a delay inhibitor is held right now.
    bool holdsInhibitor() const { return inhibitor_.isValid(); }
    // Whether the clock being set is told.
    bool watchesClock() const { return clockSet_.watching(); }

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    void takeInhibitor();
    void onInhibitor(QDBusPendingCallWatcher* call);
    void compareClocks();

    QDBusConnection bus_;
    QDBusUnixFileDescriptor inhibitor_;
    bool followsLogind_ = false;
    QTimer clockTimer_;
    ClockReading lastReading_;
    ClockSetNotice clockSet_;
};

}  // namespace quillmere
