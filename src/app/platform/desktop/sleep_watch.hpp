#pragma once

#include <QObject>

#include "core/model/date.hpp"

namespace quillmere {

// Tells when the computer goes to sleep and when it wakes, and when its clock is set. The model records the first
// and catches up after the second. `willSleep` carries when sleep began: now, when the system warns beforehand, or
// a moment in the past when the sleep is only noticed after waking. `clockSet` comes when the clock jumped (set by
// hand or by a time sync), either way.
class SleepWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void willSleep(quillmere::Date at);
    void didWake();
    void clockSet();
};

// A sleep watch moved by hand, for tests of what reacts to sleep and wake and to the clock being set.
class ManualSleepWatch : public SleepWatch {
    Q_OBJECT

public:
    using SleepWatch::SleepWatch;

    void sleep(Date at) { Q_EMIT willSleep(at); }
    void wake() { Q_EMIT didWake(); }
    void setClock() { Q_EMIT clockSet(); }
};

}  // namespace quillmere
