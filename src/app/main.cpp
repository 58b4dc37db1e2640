#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

#include "app/shell/application_id.hpp"
#include "app/shell/defaults.hpp"
#include "app/shell/entry/appearance.hpp"
#include "app/shell/entry/single_instance.hpp"
#include "app/shell/options.hpp"
#include "app/shell/window/commands.hpp"
#include "app/shell/window/main_window.hpp"
#include "app/shell/window/web_pages.hpp"

int main(int argc, char** argv) {
    using namespace quillmere;
    QApplication application(argc, argv);
    QApplication::setApplicationName(applicationName());
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setDesktopFileName(applicationId());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/shell/quillmere.svg")));

    SingleInstance instance;
    if (instance.claim() == SingleInstance::Claim::second) return 0;

    const Options& options = Options::current();
    applyScheme(application, forcedScheme(options).value_or(desktopScheme()));

    Defaults defaults;
    MainWindow window(options.shot ? nullptr : &defaults);
    auto* placeholder = new QLabel(QStringLiteral("Overview"), &window);
    placeholder->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(placeholder);

    CommandHooks hooks;
    hooks.showMainWindow = [&window] { window.bringToFront(); };
    hooks.quit = [] { QApplication::quit(); };
    hooks.openHelp = [] { QDesktopServices::openUrl(supportPage()); };
    hooks.checkForUpdates = [] { QDesktopServices::openUrl(updatePage(QApplication::applicationVersion())); };
    hooks.showAbout = [&window] {
        QMessageBox::about(&window, QStringLiteral("About Quillmere"),
                           QStringLiteral("Quillmere %1").arg(QApplication::applicationVersion()));
    };
    installMenus(*window.menuBar(), hooks);
    QObject::connect(&instance, &SingleInstance::showRequested, &window, &MainWindow::bringToFront);

    window.bringToFront();
    return QApplication::exec();
}
