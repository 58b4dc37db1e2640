#pragma once

#include <optional>

#include "app/platform/desktop/session_end.hpp"
#include "app/shell/entry/program.hpp"

namespace quillmere {

// The program as the desktop runs it: the `Program`, and the desktop's ways of ending it, each of which ends it
// as Quit does, with its last save. Logout, shutdown, a closed terminal and Ctrl+C in it send a signal that asks
// for a quit.
// The display going away ends the process through `exit()` from inside the event loop: the run is ended there
// (`Program::end`) before anything of the process is destroyed. From the quit on, further ending signals are
// caught and left unanswered until the last save has ended. Made on the main thread, one per process.
class DesktopProgram {
public:
    explicit DesktopProgram(AppModelSetup setup);
    // Ends the program as quitting does. When work it let go of still runs, the process ends here, with the
    // status of the end (see WorkLetGo).
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    Program& program() { return *program_; }
    // Runs the event loop until the program quits, then ends it as quitting does: the windows go, then the run
    // with its last save. The status to end the process with: the event loop's, or a failure when the end said what
    // may be lost.
    int exec();

private:
    // The program ends as quitting does (once; later calls change nothing); a failure status when it said what may
    // be lost.
    void quit();
    // The end through `exit()`: the run ends in quitting's order; with work let go of, the process ends at once.
    void endThroughExit();

    int status_ = 0;
    // Made first and let go of last: ending signals stay caught while the program ends.
    SessionEnd sessionEnd_;
    std::optional<Program> program_;
    std::optional<AtExit> displayGone_;
};

}  // namespace quillmere
