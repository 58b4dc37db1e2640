// quillmere_shots [folder]: draws the main window over the sample data set on the offscreen platform, every screen
// in the light and the dark appearance, and the studio window after its arrivals, into PNG files in the folder
// (build/shots by default), so that a change to a screen can be looked at.

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/screens/manage/add_app_sheet.hpp"
#include "app/screens/manage/choose_step.hpp"
#include "app/screens/manage/welcome_view.hpp"
#include "app/screens/shots/adding_shots.hpp"
#include "app/screens/pieces/file_chooser.hpp"

#include "app/screens/main/main_view.hpp"
#include "app/screens/studio/studio_look.hpp"
#include "app/screens/studio/studio_window.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "app/screens/shots/settings_shots.hpp"
#include "app/screens/settings/settings_view.hpp"
#include <QTabWidget>
#include "app/screens/theme/control_style.hpp"
#include "app/screens/theme/theme.hpp"
#include "core/watch/sample/demo.hpp"

namespace {

using namespace quillmere;

// Picks the one folder it was given.
class GivenFolder final : public FileChooser {
public:
    explicit GivenFolder(QString folder) : folder_(std::move(folder)) {}
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override { return folder_; }
    std::optional<QString> chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

private:
    QString folder_;
};

bool save(QWidget& widget, const QDir& folder, const std::string& name, bool dark) {
    // Twice: once for the layouts, once for what they moved.
    QApplication::processEvents();
    QApplication::processEvents();
    const QString file = folder.filePath(QString::fromStdString(name + (dark ? "-dark.png" : "-light.png")));
    if (widget.grab().save(file)) return true;
    std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
    return false;
}

// The welcome screen at the window's usual and smallest sizes, and the add-app sheet's three steps over the
// sample repository.
int drawAdding(const QDir& folder, bool dark) {
    int failed = 0;
    SampleAddingApps model;
    {
        WelcomeView welcome(model);
        welcome.resize(1280, 800);
        welcome.show();
        failed += save(welcome, folder, "welcome", dark) ? 0 : 1;
        welcome.resize(1000, 640);
        failed += save(welcome, folder, "welcome-smallest", dark) ? 0 : 1;
    }
    QTemporaryDir scratch;
    const QString repository = scratch.path() + QStringLiteral("/mossgrove-shop");
    writeSampleRepository(repository.toStdString());
    GivenFolder chooser(repository);
    AddAppSheet sheet(model, chooser, scratch.path().toStdString());
    sheet.show();
    sheet.chooseStep()->domainEdited(QStringLiteral("mossgrove.example"));
    sheet.pick();
    failed += save(sheet, folder, "add-app-1", dark) ? 0 : 1;
    sheet.read();
    while (sheet.state().step != 2) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    failed += save(sheet, folder, "add-app-2", dark) ? 0 : 1;
    sheet.rightButton()->click();
    failed += save(sheet, folder, "add-app-3", dark) ? 0 : 1;
    return failed;
}

// The settings window's five tabs over the sample apps.
int drawSettings(const QDir& folder, const DemoSnapshot& sample, bool dark) {
    int failed = 0;
    SampleSettings model(sample);
    SettingsView view(model);
    view.show();
    for (int index = 0; index < view.tabs()->count(); ++index) {
        view.tabs()->setCurrentIndex(index);
        QApplication::processEvents();
        QApplication::processEvents();
        const QString file = folder.filePath(QString::fromStdString(settingsShotFile(view.tabs()->tabText(index), dark)));
        if (!view.grab().save(file)) {
            std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
            ++failed;
        }
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quillmere;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(Theme::makeStyle());
    QApplication::setFont(Theme::font(Theme::Font::body));
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/shots"));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "quillmere_shots: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }

    const Calendar calendar = Calendar::utc();
    const DemoSnapshot sample = Demo::snapshot();
    const Overview overview = sampleOverview(sample, 8, calendar);
    const Overview quiet = quietSample(overview);
    // The overview of the shot being drawn; the screens read it on every refresh.
    Overview shown = overview;
    int failed = 0;
    const std::vector<Shot> shots = shotList(sample.apps, overview);
    // The main window in one appearance at one size, showing each of `which` in turn, saved as `fileOf` names it.
    const auto drawMainWindow = [&](Appearance appearance, QSize size, const std::vector<Shot>& which,
                                    const std::function<QString(const Shot&)>& fileOf) {
        QApplication::setPalette(Theme::palette(appearance));
        MainViewParts parts;
        parts.screen = samplePages(sample, shown, calendar);
        MainView view(std::move(parts));
        view.resize(size);
        view.show();
        for (const Shot& shot : which) {
            shown = shot.quiet ? quiet : overview;
            view.setState(mainState(sampleInputs(sample, shown, calendar, shot)));
            // Twice: once for the layouts, once for what they moved.
            QApplication::processEvents();
            QApplication::processEvents();
            const QString file = folder.filePath(fileOf(shot));
            if (!view.grab().save(file)) {
                std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
                ++failed;
            }
        }
    };
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        drawMainWindow(appearance, {1280, 800}, shots, [&](const Shot& shot) {
            return QString::fromStdString(shotFile(shot, isDark(appearance)));
        });
    }
    // A newly added app that nothing has answered yet: its overview and its page, light and dark.
    const DemoSnapshot fresh = freshSample(sample);
    const Overview freshOverview = sampleOverview(fresh, 8, calendar);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        QApplication::setPalette(Theme::palette(appearance));
        MainViewParts parts;
        parts.screen = samplePages(fresh, freshOverview, calendar);
        MainView view(std::move(parts));
        view.resize({1280, 800});
        view.show();
        for (const Shot& shot : freshShots(fresh.apps)) {
            view.setState(mainState(sampleInputs(fresh, freshOverview, calendar, shot)));
            QApplication::processEvents();
            QApplication::processEvents();
            const QString file = folder.filePath(QString::fromStdString(shotFile(shot, isDark(appearance))));
            if (!view.grab().save(file)) {
                std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
                ++failed;
            }
        }
    }
    // Every screen again at the smallest window the main window allows, light.
    drawMainWindow(Appearance::light, {1000, 640}, shots, [](const Shot& shot) {
        return QString::fromStdString(shotFile(shot, false))
            .replace(QStringLiteral("-light.png"), QStringLiteral("-smallest-light.png"));
    });
    // The overview at the smallest window, in all four appearances.
    const std::pair<Appearance, const char*> smallest[] = {{Appearance::light, "overview-smallest-light.png"},
                                                           {Appearance::dark, "overview-smallest-dark.png"},
                                                           {Appearance::highContrastLight,
                                                            "overview-smallest-contrast-light.png"},
                                                           {Appearance::highContrastDark,
                                                            "overview-smallest-contrast-dark.png"}};
    for (const auto& [appearance, name] : smallest) {
        drawMainWindow(appearance, {1000, 640}, {shots.front()},
                       [name = name](const Shot&) { return QString::fromLatin1(name); });
    }
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        QApplication::setPalette(Theme::palette(appearance));
        failed += drawAdding(folder, isDark(appearance));
    }
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        QApplication::setPalette(Theme::palette(appearance));
        failed += drawSettings(folder, sample, isDark(appearance));
    }
    // The printed monthly report's first page, black on white whatever the appearance.
    const QString report = folder.filePath(QStringLiteral("report-page-1.png"));
    if (!sampleReportPage(sample, calendar).save(report)) {
        std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(report));
        ++failed;
    }
    // The studio window over the application's list, once its pieces have arrived.
    StudioLook::registerFonts();
    double now = 0;
    StudioWindow::Setup studio = StudioWindow::applicationSetup(false);
    studio.clock = [&now] { return now; };
    StudioWindow window(std::move(studio));
    window.show();
    QApplication::processEvents();
    now = 30;
    const QString file = folder.filePath(QStringLiteral("studio.png"));
    if (!window.grab().save(file)) {
        std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
        ++failed;
    }
    return failed == 0 ? 0 : 1;
}
