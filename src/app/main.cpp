// quillmere: the desktop application. One instance per user; a later launch asks the first to show its window.

#include <optional>
#include <variant>

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QTextStream>

#include "app/model/app_model.hpp"
#include "app/screens/export/model_report_source.hpp"
#include "app/screens/export/report_export.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/screens/settings/model_settings.hpp"
#include "app/screens/settings/settings_view.hpp"
#include "app/shell/background/login_item.hpp"
#include "app/screens/main/main_view_binding.hpp"
#include "app/screens/manage/model_adding_apps.hpp"
#include "app/platform/application_id.hpp"
#include "app/platform/command_line.hpp"
#include "app/platform/logging.hpp"
#include "app/platform/state_lock.hpp"
#include "app/shell/entry/app_model_shell.hpp"
#include "app/shell/entry/application.hpp"
#include "app/shell/entry/single_instance.hpp"
#include "app/screens/pieces/file_chooser.hpp"
#include "app/platform/studio.hpp"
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
    if (answeredCommandLine(argc, argv)) return 0;
    QApplication application(argc, argv);
    QApplication::setApplicationName(applicationName());
    QApplication::setApplicationVersion(QString::fromStdString(Studio::version()));
    QApplication::setDesktopFileName(applicationId());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/shell/quillmere.svg")));

    SingleInstance instance;
    if (instance.claim() == SingleInstance::Claim::second) return 0;
    std::optional<StateLock> lock;
    if (!tookStateLock(lock)) {
        QTextStream(stderr) << "Quillmere is already running." << Qt::endl;
        return 1;
    }
    // The shell decides when closing the last window quits.
    QApplication::setQuitOnLastWindowClosed(false);

    AppModel model(AppModelSetup::system());
    AppModelShell shellModel(model);
    DialogFileChooser chooser;
    ModelReportSource reports(model);
    ShellSetup setup = ShellSetup::system();
    setup.exportReport = [&reports, &chooser](ReportExport::Kind kind, bool pdf, QWidget* window) {
        ReportExport::save(kind, pdf, reports, chooser, window);
    };
    setup.mainContent = [&model, &chooser](QWidget* window) {
        MainViewParts parts;
        parts.screen = screenPages(model, &chooser);
        parts.welcome = welcomePage(model);
        parts.sheet = addAppSheets(model, chooser);
        auto* content = new MainView(std::move(parts), window);
        bindToModel(*content, model);
        return content;
    };
    ModelSettings settings(model, {[](bool on) { return Background::setLogin(on); }, [] { return Background::loginEnabled(); }},
                           [](const QUrl& page) { QDesktopServices::openUrl(page); });
    setup.settings = [&model, &settings]() -> QWidget* {
        auto* view = new SettingsView(settings);
        for (auto change : {&AppModel::appsChanged, &AppModel::overviewChanged}) {
            QObject::connect(&model, change, view, [view] { view->refresh(); });
        }
        return view;
    };
    Application shell(shellModel, std::move(setup));
    // The shell shows the place's title, the tray and the background question: navigation, apps and overview.
    for (auto change : {&AppModel::navigationChanged, &AppModel::appsChanged, &AppModel::overviewChanged}) {
        QObject::connect(&model, change, &shell, [&shell] { shell.modelChanged(); });
    }
    QObject::connect(&instance, &SingleInstance::showRequested, &shell, [&shell] { shell.showMainWindow(); });

    shell.launch(application);
    return QApplication::exec();
}
