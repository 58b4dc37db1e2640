#include "app/platform/desktop/session_end.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "app/platform/logging.hpp"
#include "core/model/stop_program.hpp"

namespace quillmere {
namespace {

constexpr std::array endingSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe's write end for the handler; -1 while no SessionEnd lives.
std::atomic<int> signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

// The handlers in place before SessionEnd took the signals.
std::array<struct sigaction, endingSignals.size()> previousHandlers{};

extern "C" void onEndingSignal(int number) {
    const int saved = errno;
    const int file = signalPipe.load();
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a quit to be read.
    if (file >= 0 && ::write(file, &byte, 1) < 0) errno = saved;
    errno = saved;
}

// The job of the AtExit that lives on this thread. `exit()` destroys the objects of the calling thread's own
// storage first, before any static object of the process and before the jobs registered with `atexit`: the job
// runs while every static is still there, whenever it was first used.
struct ExitJob {
    std::function<void()> job;
    ~ExitJob() {
        if (auto run = std::exchange(job, {})) run();
    }
};
thread_local ExitJob exitJob;

}  // namespace

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
    if (signalPipe.load() >= 0) stopProgram("a second SessionEnd while one lives");
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(quillmerePlatform) << "logout and shutdown end the program without its last save: no pipe";
        return;
    }
    signalPipe.store(pipe_[1]);
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::readSignals);
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < endingSignals.size(); ++index) {
        ::sigaction(endingSignals[index], nullptr, &previousHandlers[index]);
        // A signal the process was started with ignored stays ignored: whoever started it (nohup, a script that
        // left it running behind itself) asked that the signal not end it.
        if (previousHandlers[index].sa_handler == SIG_IGN) continue;
        ::sigaction(endingSignals[index], &action, nullptr);
    }
}

SessionEnd::~SessionEnd() {
    if (pipe_[1] < 0) return;
    for (std::size_t index = 0; index < endingSignals.size(); ++index) {
        ::sigaction(endingSignals[index], &previousHandlers[index], nullptr);
    }
    signalPipe.store(-1);
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void SessionEnd::readSignals() {
    unsigned char byte = 0;
    while (::read(pipe_[0], &byte, 1) == 1) {
        qCInfo(quillmerePlatform) << "the session asked the program to end with signal" << byte;
        Q_EMIT quitAsked(byte);
    }
}

AtExit::AtExit(std::function<void()> job) {
    if (exitJob.job) stopProgram("a second AtExit on one thread while one lives");
    exitJob.job = std::move(job);
}

AtExit::~AtExit() { exitJob.job = {}; }

}  // namespace quillmere
