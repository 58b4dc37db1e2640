#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillmere {

// Tells when the computer's clock is set (by hand or by a time sync), either way, at once: a timer on the wall clock
// that the system cancels whenever the clock jumps. Without one (the system refused it) it tells nothing.
class ClockSetNotice : public QObject {
    Q_OBJECT

public:
    explicit ClockSetNotice(QObject* parent = nullptr);
    ~ClockSetNotice() override;

    ClockSetNotice(const ClockSetNotice&) = delete;
    ClockSetNotice& operator=(const ClockSetNotice&) = delete;

    // Whether the system took the timer: the clock being set is told.
    bool watching() const { return notifier_ != nullptr; }

Q_SIGNALS:
    void set();

private:
    // Sets the timer far ahead, to be cancelled when the clock is set; whether the system took it.
    bool arm();
    void readable();

    int timer_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quillmere
