#pragma once

#include <chrono>

#include <QObject>
#include <QTimer>

namespace quillmere {

// Hands the memory that a burst of work freed (a pass, its refresh, a save) back to the system once the work has
// calmed down. The C library keeps freed memory in the heap of the thread that freed it and on its own gives
// back only the top of each heap, so between passes the program would sit on several times what it uses.
class FreedMemory : public QObject {
    Q_OBJECT

public:
    explicit FreedMemory(std::chrono::milliseconds calm = std::chrono::seconds(2), QObject* parent = nullptr);

    // Some work has ended: freed memory goes back once `calm` has passed without another call.
    void workEnded();
    // How many times memory went back.
    int released() const { return released_; }

private:
    void release();

    QTimer calm_;
    int released_ = 0;
};

}  // namespace quillmere
