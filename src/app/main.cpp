// quillmere: the desktop application. One instance per user; a later launch asks the first to show its window.

#include <optional>
#include <variant>

#include <QApplication>
#include <QTextStream>

#include "app/platform/application_id.hpp"
#include "app/platform/command_line.hpp"
#include "app/platform/desktop/freed_memory.hpp"
#include "app/platform/logging.hpp"
#include "app/platform/state_lock.hpp"
#include "app/platform/studio.hpp"
#include "app/shell/entry/desktop_program.hpp"
#include "app/shell/entry/single_instance.hpp"
#include "core/watch/state/store.hpp"

namespace {

// Answers "--help" and "--version" before any window system is needed; true when it did.
bool answeredCommandLine(int argc, char** argv) {
    using namespace quillmere;
    const QCoreApplication probe(argc, argv);
    const auto answer = commandLineAnswer(QCoreApplication::arguments(), applicationName(),
                                          QString::fromStdString(Studio::version()));
    if (!answer) return false;
    QTextStream(stdout) << *answer << Qt::endl;
    return true;
}

// Takes the state file's lock into `lock` for the life of the process; false when another process holds it: that
// one is running (without a bus to reach it through) and this one must leave the state alone. A lock that cannot
// be taken at all keeps nobody away, so the program runs without one.
bool tookStateLock(std::optional<quillmere::StateLock>& lock) {
    using namespace quillmere;
    const auto stateFile = Store::defaultURL();
    if (!stateFile) return true;
    auto outcome = StateLock::take(*stateFile);
    if (std::holds_alternative<StateLock::HeldElsewhere>(outcome)) return false;
    if (auto* unavailable = std::get_if<StateLock::Unavailable>(&outcome)) {
        qCWarning(quillmerePlatform, "running without the state lock: %s", unavailable->reason.c_str());
        return true;
    }
    lock.emplace(std::move(std::get<StateLock>(outcome)));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quillmere;
    shareHeaps();
    if (answeredCommandLine(argc, argv)) return 0;
    QApplication application(argc, argv);
    nameApplication();

    SingleInstance instance;
    if (instance.claim() == SingleInstance::Claim::second) return 0;
    std::optional<StateLock> lock;
    if (!tookStateLock(lock)) {
        QTextStream(stderr) << "Quillmere is already running." << Qt::endl;
        return 1;
    }
    // The shell decides when closing the last window quits.
    QApplication::setQuitOnLastWindowClosed(false);

    // Logout, shutdown, a closed terminal, Ctrl+C in it and the display going away end the program as Quit does,
    // with its last save.
    DesktopProgram desktop(AppModelSetup::system());
    Application& shell = desktop.program().shell();
    QObject::connect(&instance, &SingleInstance::showRequested, &shell, [&shell] { shell.showMainWindow(); });

    desktop.program().launch(application);
    return desktop.exec();
}
