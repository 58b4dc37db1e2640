#pragma once

#include <optional>

#include "app/model/app_model.hpp"
#include "app/screens/export/model_report_source.hpp"
#include "app/screens/pieces/file_chooser.hpp"
#include "app/screens/settings/model_settings.hpp"
#include "app/shell/entry/app_model_shell.hpp"
#include "app/shell/entry/application.hpp"

class QApplication;

namespace quillmere {

// Gives the process the application's name, version, desktop entry and window icon.
void nameApplication();

// The running program's parts over its one model, wired as the desktop program runs them: the model, the shell's
// view of it, the file chooser, the report source, the settings and the shell, whose main window shows the
// screens. One per process; `launch` starts it.
class Program {
public:
    explicit Program(AppModelSetup setup);

    // The shell's launch: the main window (unless in the tray), the model's start, the windows asked for.
    void launch(QApplication& application) { shell_->launch(application); }

    // Ends the run as quitting does, in its order, without letting anything go: the model's last save, then the
    // export under way. For an end of the process that destroys nothing (the display going away), and for the
    // quit's status. Whether the run's state is on disk: false when the end said what may be lost. A later call
    // answers the same and does nothing more.
    bool end();
    // Ends the program as the user's quit does: the shell and its windows go, then the run ends as `end` does.
    // Whether the run's state is on disk, as `end` says.
    bool quit();

    AppModel& model() { return model_; }
    // The shell; gone once `quit` began.
    Application& shell() { return *shell_; }
    ReportExport::ReportSource& reports() { return reports_; }

private:
    // Declared first so that it goes last: quitting saves the state (the model goes) before it waits for an
    // export's file. It only keeps the model's address until then.
    ModelReportSource reports_{model_};
    AppModel model_;
    AppModelShell shellModel_{model_};
    DialogFileChooser chooser_;
    ModelSettings settings_;
    // Made with the program; let go of first at the quit.
    std::optional<Application> shell_;
};

}  // namespace quillmere
