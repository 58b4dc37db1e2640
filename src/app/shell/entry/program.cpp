/*
 * Builds the desktop program's parts over one application model and wires the shell to them. The
 * constructor makes the model from its setup, then the settings with the login-item and
 * link-opening callbacks, then the shell with a setup whose callbacks build the main window's
 * content, the settings view and the report export. The model's navigation, apps and overview
 * changes are forwarded to the shell. Ending keeps a fixed order: `quit` drops the shell, then
 * `end` ends the session's run and the report source, and returns the session's answer.
 */
#include "app/shell/entry/program.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>

#include "app/platform/application_id.hpp"
#include "app/platform/studio.hpp"
#include "app/screens/export/report_export.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/main/main_view_binding.hpp"
#include "app/screens/manage/model_adding_apps.hpp"
#include "app/screens/settings/settings_view.hpp"
#include "app/shell/background/login_item.hpp"

namespace quillmere {
namespace {

// The desktop's shell, with the main window's screens, the settings window and the report export over the model.
ShellSetup programShell(AppModel& model, FileChooser& chooser, ReportExport::ReportSource& reports,
                        SettingsModel& settings) {
    ShellSetup setup = ShellSetup::system();
    // The lambdas hold the program's members by reference. This holds because `shell_` is declared
    // after them and so goes before them, and `quit` resets it earlier still.
    setup.exportReport = [&reports, &chooser](ReportExport::Kind kind, bool pdf, QWidget* window) {
        ReportExport::save(kind, pdf, reports, chooser, window);
    };
    setup.mainContent = [&model, &chooser](QWidget* window) {
        MainViewParts parts;
        parts.screen = screenPages(model, &chooser);
        parts.welcome = welcomePage(model);
        parts.sheet = addAppSheets(model, chooser);
        // The window becomes the content's Qt parent and so owns it.
        auto* content = new MainView(std::move(parts), window);
        bindToModel(*content, model);
        return content;
    };
    setup.settings = [&model, &settings]() -> QWidget* {
        auto* view = new SettingsView(settings);
        // The view is the connection's context, so the connection goes with the view and `refresh`
        // never reaches a deleted view.
        for (auto change : {&AppModel::appsChanged, &AppModel::overviewChanged}) {
            QObject::connect(&model, change, view, [view] { view->refresh(); });
        }
        return view;
    };
    return setup;
}

}  // namespace

void nameApplication() {
    QApplication::setApplicationName(applicationName());
    QApplication::setApplicationVersion(QString::fromStdString(Studio::version()));
    QApplication::setDesktopFileName(applicationId());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/shell/quillmere.svg")));
}

Program::Program(AppModelSetup setup)
    : model_(std::move(setup)),
      settings_(model_,
                {[](bool on) { return Background::setLogin(on); }, [] { return Background::loginEnabled(); },
                 [](bool on) { return Background::loginProblem(on).toStdString(); }},
                [](const QUrl& page) { return QDesktopServices::openUrl(page); }),
      shell_(std::in_place, shellModel_, programShell(model_, chooser_, reports_, settings_)) {
    // The shell shows the place's title, the tray and the background question: navigation, apps and overview.
    for (auto change : {&AppModel::navigationChanged, &AppModel::appsChanged, &AppModel::overviewChanged}) {
        // With the shell as context, resetting `shell_` at the quit also cuts these connections,
        // so the lambda never dereferences an empty optional.
        QObject::connect(&model_, change, &*shell_, [this] { shell_->modelChanged(); });
    }
}

bool Program::end() {
    // The session ends before the report source, so the state is saved before an export under way
    // is waited for.
    const bool saved = model_.session().endRun();
    reports_.end();
    return saved;
}

bool Program::quit() {
    // The windows are not left on screen, unanswering, while the last save is written.
    shell_.reset();
    return end();
}

}  // namespace quillmere
