#pragma once

#include <QString>

namespace quillmere {

// The activity the model holds while its windows are hidden, so that its 60-second timer keeps its pace. Linux
// does not slow the timers of hidden windows, so holding changes nothing on the system; above all it never keeps
// the computer from sleeping when idle. What it records keeps the model's logic visible to tests.
class BackgroundHold {
public:
    // Holds the activity with a reason for the user; a hold already held stays as it is.
    void begin(const QString& reason) {
        if (!held_) reason_ = reason;
        held_ = true;
    }
    void end() {
        held_ = false;
        reason_.clear();
    }
    bool held() const { return held_; }
    const QString& reason() const { return reason_; }

private:
    bool held_ = false;
    QString reason_;
};

}  // namespace quillmere
