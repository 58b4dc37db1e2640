#include "app/shell/entry/desktop_program.hpp"

#include <cstdlib>

#include <QApplication>

#include "app/platform/work_let_go.hpp"

namespace quillmere {

DesktopProgram::DesktopProgram(AppModelSetup setup) {
    program_.emplace(std::move(setup));
    QObject::connect(&sessionEnd_, &SessionEnd::quitAsked, &program_->shell(), [] { QCoreApplication::quit(); });
    displayGone_.emplace([this] { endThroughExit(); });
}

DesktopProgram::~DesktopProgram() {
    displayGone_.reset();
    quit();
    program_.reset();
    WorkLetGo::endIfRunning(status_);
}

int DesktopProgram::exec() {
    status_ = QApplication::exec();
    // Ended here rather than as the program goes, so that the status handed back says whether the last save
    // landed: a session manager or a script learns from it alone that the run's work may be lost.
    quit();
    return status_;
}

void DesktopProgram::quit() {
    if (!program_->quit()) status_ = EXIT_FAILURE;
}

void DesktopProgram::endThroughExit() {
    program_->end();
    // The window system ends the process because it lost its display: not a clean end.
    WorkLetGo::endIfRunning(EXIT_FAILURE);
}

}  // namespace quillmere
