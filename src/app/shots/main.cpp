// quillmere_shots [folder]: draws the main window over the sample data set on the offscreen platform, every screen
// in the light, dark and both high-contrast appearances at the window's usual and smallest sizes, the welcome
// screen, the add-app sheet and the settings window in the four appearances (its Connections tab again after a token
// is typed and saved), states a user reaches after some days (status pages failing, an incident still open, weeks
// offline, never online, an app of technologies only) at both sizes, the tray panel over the sample and each of
// those states, and the studio window after its arrivals, into PNG files in the folder (build/shots by default), so that a
// change to a screen can be looked at.

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/screens/manage/add_app_sheet.hpp"
#include "app/screens/manage/choose_step.hpp"
#include "app/screens/manage/welcome_view.hpp"
#include "app/screens/shots/account_shots.hpp"
#include "app/screens/shots/adding_shots.hpp"
#include "app/screens/pieces/file_chooser.hpp"

#include "app/screens/main/main_view.hpp"
#include "app/screens/studio/studio_look.hpp"
#include "app/screens/studio/studio_window.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "app/screens/shots/settings_shots.hpp"
#include "app/screens/shots/tray_shots.hpp"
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

bool save(QWidget& widget, const QDir& folder, const std::string& name, Appearance appearance) {
    // Twice: once for the layouts, once for what they moved.
    QApplication::processEvents();
    QApplication::processEvents();
    const QString file = folder.filePath(QString::fromStdString(name + "-" + appearanceName(appearance) + ".png"));
    if (widget.grab().save(file)) return true;
    std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
    return false;
}

// The welcome screen at the window's usual and smallest sizes, and the add-app sheet over the sample repository:
// before a folder is chosen, then its three steps.
int drawAdding(const QDir& folder, Appearance appearance) {
    int failed = 0;
    SampleAddingApps model;
    {
        WelcomeView welcome(model);
        welcome.resize(1280, 800);
        welcome.show();
        failed += save(welcome, folder, "welcome", appearance) ? 0 : 1;
        welcome.resize(1000, 640);
        failed += save(welcome, folder, "welcome-smallest", appearance) ? 0 : 1;
    }
    QTemporaryDir scratch;
    const QString repository = scratch.path() + QStringLiteral("/mossgrove-shop");
    writeSampleRepository(repository.toStdString());
    GivenFolder chooser(repository);
    AddAppSheet sheet(model, chooser, scratch.path().toStdString());
    sheet.show();
    failed += save(sheet, folder, "add-app-0", appearance) ? 0 : 1;
    sheet.chooseStep()->domainEdited(QStringLiteral("mossgrove.example"));
    sheet.pick();
    failed += save(sheet, folder, "add-app-1", appearance) ? 0 : 1;
    sheet.read();
    while (sheet.state().step != 2) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    failed += save(sheet, folder, "add-app-2", appearance) ? 0 : 1;
    sheet.rightButton()->click();
    failed += save(sheet, folder, "add-app-3", appearance) ? 0 : 1;
    return failed;
}

// The settings window's five tabs over the sample apps.
int drawSettings(const QDir& folder, const DemoSnapshot& sample, const Overview& overview, Appearance appearance) {
    int failed = 0;
    SampleSettings model(sample, overview);
    SettingsView view(model);
    view.show();
    for (int index = 0; index < view.tabs()->count(); ++index) {
        view.tabs()->setCurrentIndex(index);
        QApplication::processEvents();
        QApplication::processEvents();
        const QString file =
            folder.filePath(QString::fromStdString(settingsShotFile(view.tabs()->tabText(index), appearance)));
        if (!view.grab().save(file)) {
            std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
            ++failed;
        }
    }
    // The connections once a token is typed and saved: the tab as tall as it is after the save.
    if (!saveSampleToken(view)) {
        std::fprintf(stderr, "quillmere_shots: no token could be saved in the Connections tab\n");
        ++failed;
    }
    const QString saved = folder.filePath(
        QString::fromStdString("settings-connections-saved-" + appearanceName(appearance) + ".png"));
    if (!view.grab().save(saved)) {
        std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(saved));
        ++failed;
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
    int failed = 0;
    const std::vector<Shot> shots = shotList(sample.apps, overview);
    Overview opened = overview;
    for (const Shot& shot : shots)
        if (shot.open) opened = withIncidentOpen(overview, shot.screen);
    // The overview and the banner of the shot being drawn; the screens read them on every refresh.
    Overview shown = overview;
    std::optional<Banner> banner;
    // The main window in one appearance at one size, showing each shot in turn, saved as `fileOf` names it.
    const auto drawMainWindow = [&](Appearance appearance, QSize size,
                                    const std::function<QString(const Shot&)>& fileOf) {
        QApplication::setPalette(Theme::palette(appearance));
        MainViewParts parts;
        parts.screen = samplePages(sample, shown, calendar, banner);
        MainView view(std::move(parts));
        view.resize(size);
        view.show();
        for (const Shot& shot : shots) {
            shown = shot.quiet ? quiet : shot.open ? opened : overview;
            banner = shot.banner;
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
    const Appearance appearances[] = {Appearance::light, Appearance::dark, Appearance::highContrastLight,
                                      Appearance::highContrastDark};
    for (const Appearance appearance : appearances) {
        drawMainWindow(appearance, {1280, 800},
                       [&](const Shot& shot) { return QString::fromStdString(shotFile(shot, appearance)); });
        // Every screen again at the smallest window the main window allows.
        drawMainWindow(appearance, {1000, 640}, [&](const Shot& shot) {
            return QString::fromStdString(shot.name + "-smallest-" + appearanceName(appearance) + ".png");
        });
    }
    // The main window over one snapshot in one appearance at one size, showing each shot in turn; a shot's file
    // name gets `ending` before its appearance.
    const auto drawSnapshot = [&](const DemoSnapshot& snapshot, const Overview& shownOverview,
                                  const std::optional<Banner>& shownBanner, const std::vector<Shot>& list,
                                  Appearance appearance, QSize size, const std::string& ending) {
        QApplication::setPalette(Theme::palette(appearance));
        MainViewParts parts;
        parts.screen = samplePages(snapshot, shownOverview, calendar, shownBanner);
        MainView view(std::move(parts));
        view.resize(size);
        view.show();
        for (const Shot& shot : list) {
            view.setState(mainState(sampleInputs(snapshot, shownOverview, calendar, shot)));
            QApplication::processEvents();
            QApplication::processEvents();
            const QString file = folder.filePath(
                QString::fromStdString(shot.name + ending + "-" + appearanceName(appearance) + ".png"));
            if (!view.grab().save(file)) {
                std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
                ++failed;
            }
        }
    };
    // A newly added app that nothing has answered yet: its overview and its page, light and dark.
    const DemoSnapshot fresh = freshSample(sample);
    const Overview freshOverview = sampleOverview(fresh, 8, calendar);
    for (const Appearance appearance : {Appearance::light, Appearance::dark})
        drawSnapshot(fresh, freshOverview, std::nullopt, freshShots(fresh.apps), appearance, {1280, 800}, "");
    // States a user reaches after some days, each on the screens that speak of what was read, in every appearance
    // at both sizes.
    for (const AccountSample& account : accountSamples(sample)) {
        const Overview accountOverview = sampleOverview(account.sample, 8, calendar);
        const std::vector<Shot> list = accountShots(account, accountOverview);
        for (const Appearance appearance : appearances) {
            drawSnapshot(account.sample, accountOverview, account.banner, list, appearance, {1280, 800}, "");
            drawSnapshot(account.sample, accountOverview, account.banner, list, appearance, {1000, 640}, "-smallest");
        }
    }
    // That app's page over 90 days, the longest range, in every appearance at both sizes: the widest strip beside
    // the headline.
    for (const Appearance appearance : appearances) {
        QApplication::setPalette(Theme::palette(appearance));
        for (const auto& [size, ending] : {std::pair{QSize(1280, 800), std::string()},
                                           std::pair{QSize(1000, 640), std::string("-smallest")}}) {
            MainViewParts parts;
            parts.screen = samplePages(fresh, freshOverview, calendar, std::nullopt, 90);
            MainView view(std::move(parts));
            view.resize(size);
            view.show();
            for (const Shot& shot : freshShots(fresh.apps)) {
                if (shot.screen.kind != Screen::Kind::app) continue;
                MainInputs inputs = sampleInputs(fresh, freshOverview, calendar, shot);
                inputs.range = 90;
                view.setState(mainState(inputs));
                QApplication::processEvents();
                QApplication::processEvents();
                const QString file = folder.filePath(
                    QString::fromStdString(shot.name + "-90-days" + ending + "-" + appearanceName(appearance) + ".png"));
                if (!view.grab().save(file)) {
                    std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
                    ++failed;
                }
            }
        }
    }
    // The tray panel over the sample, its quiet day and each state a user reaches after some days, in every
    // appearance: "tray-panel-light.png", "tray-panel-quiet-dark.png", "tray-panel-offline-weeks-contrast-light.png".
    std::vector<std::pair<std::string, PanelShot>> panels;
    panels.emplace_back("tray-panel", samplePanel(sample, overview, calendar, std::nullopt));
    panels.emplace_back("tray-panel-quiet", samplePanel(sample, quiet, calendar, std::nullopt));
    for (const AccountSample& account : accountSamples(sample))
        panels.emplace_back("tray-panel-" + account.name,
                            samplePanel(account.sample, sampleOverview(account.sample, 8, calendar), calendar,
                                        account.banner));
    for (const Appearance appearance : appearances) {
        QApplication::setPalette(Theme::palette(appearance));
        for (const auto& [name, panel] : panels) {
            const QString file = folder.filePath(QString::fromStdString(name + "-" + appearanceName(appearance) + ".png"));
            if (!panelPicture(panel, appearance).save(file)) {
                std::fprintf(stderr, "quillmere_shots: cannot write %s\n", qPrintable(file));
                ++failed;
            }
        }
    }
    for (const Appearance appearance : appearances) {
        QApplication::setPalette(Theme::palette(appearance));
        failed += drawAdding(folder, appearance);
        failed += drawSettings(folder, sample, overview, appearance);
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
