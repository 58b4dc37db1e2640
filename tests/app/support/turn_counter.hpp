#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace quillmere::testing {

// Counts the turns of the event loop: it posts itself an event, and each time that event is handled it counts
// one turn and posts the next. Whatever another object posted after the count's last event is handled in a
// later turn than whatever it posted before.
class TurnCounter final : public QObject {
public:
    TurnCounter() { post(); }

    int turn() const { return turn_; }

protected:
    bool event(QEvent* event) override {
        if (event->type() != kind()) return QObject::event(event);
        ++turn_;
        post();
        return true;
    }

private:
    static QEvent::Type kind() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    void post() { QCoreApplication::postEvent(this, new QEvent(kind())); }

    int turn_ = 0;
};

}  // namespace quillmere::testing
