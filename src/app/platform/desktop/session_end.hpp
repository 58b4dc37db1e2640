#pragma once

#include <functional>

#include <QObject>
#include <QSocketNotifier>

namespace quillmere {

// How the desktop session ends the program, told as a quit: logout and shutdown send SIGTERM, a closed terminal
// SIGHUP, Ctrl+C in the terminal that started it SIGINT. Without this the process would end where it stands, and
// the run's work since the last save with it. While one lives, those signals ask for `quitAsked` on the main thread
// instead, except one the process was started with ignored; the handlers before it are put back when it goes.
//
// A signal handler can reach nothing but what the process holds for it: the write end of a pipe, held in one
// place for the one instance (a second one at the same time stops the program).
class SessionEnd : public QObject {
    Q_OBJECT

public:
    explicit SessionEnd(QObject* parent = nullptr);
    ~SessionEnd() override;

Q_SIGNALS:
    // The session asked the program to end (the signal's number).
    void quitAsked(int signal);

private:
    void readSignals();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

// Runs `job` once if the thread that made this ends the process through `exit()` while this lives: the window
// system does so from inside the main thread's event loop when the display goes away, and nothing on main's stack
// is let go then. The job runs first thing in `exit()`, before any static object is destroyed, so it may use
// whatever the program uses; work it lets go of must not outlive it (see WorkLetGo). One at a time on a thread.
class AtExit {
public:
    explicit AtExit(std::function<void()> job);
    ~AtExit();
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;
};

}  // namespace quillmere
