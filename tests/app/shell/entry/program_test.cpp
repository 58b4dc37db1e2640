#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/platform/defaults.hpp"
#include "app/screens/main/main_view.hpp"
#include "app/shell/entry/program.hpp"
#include "app/shell/window/main_window.hpp"
#include "core/watch/state/store.hpp"
#include "support/event_loop.hpp"
#include "support/held_store.hpp"
#include "support/model_setup.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

using testing::spinUntil;
using testing::watchedApp;

std::vector<std::string> namesOf(const std::vector<WatchedApp>& apps) {
    std::vector<std::string> names;
    for (const WatchedApp& app : apps) names.push_back(app.name);
    return names;
}

// The program launched over a saved state of two apps, as the desktop program launches.
TEST(Program, ALaunchShowsTheScreensAtOnceAndTheShellFollowsTheSavedAppsOnceRead) {
    testing::ModelParts parts;
    parts.clock.set(*civilDate(2026, 12, 14, 10, 0));
    Saved saved;
    saved.apps = {watchedApp("a1", "Shop"), watchedApp("a2", "Blog")};
    ASSERT_FALSE(Store(parts.folders.stateFile(), std::nullopt).save(saved));
    // Answered already: no question comes over the window.
    Defaults(parts.folders.settingsFile()).setAskedBackground(true);

    Program program(parts.setup());
    program.launch(*qApp);

    // The window and its screens are there before the state is read.
    MainWindow* window = program.shell().mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(qobject_cast<MainView*>(window->centralWidget()), nullptr);
    const MenuActions& menus = program.shell().menus();
    for (QAction* item : {menus.exportReportPdf, menus.exportReportMarkdown, menus.exportStackInventory}) {
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
    EXPECT_FALSE(menus.readEverythingNow->isEnabled()) << "no apps until the state is read";

    ASSERT_TRUE(spinUntil([&] { return program.model().stateRead() && menus.readEverythingNow->isEnabled(); }));
    EXPECT_EQ(namesOf(program.model().apps()), (std::vector<std::string>{"Shop", "Blog"}));

    program.shell().showSettings();
    ASSERT_NE(program.shell().settingsWindow(), nullptr);
    EXPECT_TRUE(program.shell().settingsWindow()->isVisible());
}

// A large saved state takes a while to read: the window is up at once and says what is happening, and the main
// thread goes on answering while the read runs, until the apps are in.
TEST(Program, TheWindowSaysTheStateIsBeingReadWhileALargeOneLoads) {
    testing::ModelParts parts;
    Saved saved;
    saved.apps = {watchedApp("a1", "Shop")};
    ASSERT_FALSE(Store(parts.folders.stateFile(), std::nullopt).save(saved));
    Defaults(parts.folders.settingsFile()).setAskedBackground(true);
    auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
    store->holdLoads();
    parts.store = store;

    Program program(parts.setup());
    program.launch(*qApp);
    MainWindow* window = program.shell().mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The read is under way on another thread while this one turns its event loop.
    ASSERT_TRUE(spinUntil([&] { return store->loadsWaiting() == 1; }));
    const auto* sentence = window->findChild<QLabel*>(QStringLiteral("readingSentence"));
    ASSERT_NE(sentence, nullptr);
    EXPECT_TRUE(sentence->isVisible());
    EXPECT_EQ(sentence->text(), QStringLiteral("Reading your watched apps and their history…"));
    EXPECT_FALSE(program.model().stateRead());

    store->release();
    ASSERT_TRUE(spinUntil([&] { return program.model().stateRead() && !sentence->isVisible(); }));
    EXPECT_EQ(namesOf(program.model().apps()), std::vector<std::string>{"Shop"});
}


// Quitting while an export is being made: the state is saved first, and only then is the export waited for.
TEST(Program, QuittingSavesTheStateBeforeItWaitsForAnExport) {
    using namespace std::chrono_literals;
    testing::ModelParts parts;
    const Date t0 = *civilDate(2026, 12, 14, 10, 0);
    parts.clock.set(t0);
    Saved saved;
    saved.apps = {watchedApp("a1", "Shop")};
    ASSERT_FALSE(Store(parts.folders.stateFile(), std::nullopt).save(saved));
    Defaults(parts.folders.settingsFile()).setAskedBackground(true);
    const auto stateFile = parts.folders.stateFile();

    auto program = std::make_unique<Program>(parts.setup());
    program->launch(*qApp);
    int passes = 0;
    QObject::connect(&program->model(), &AppModel::passEnded, [&](const TickReport&) { ++passes; });
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !program->model().reading(); })) << "the first pass saves";
    // A quiet pass soon after, which only the last save at quit writes.
    parts.clock.advance(1min);
    program->model().tick(false);
    ASSERT_TRUE(spinUntil([&] { return passes == 2 && !program->model().reading(); }));

    // The export's layout goes on until the state holds the quiet pass, or ten seconds have gone.
    const auto savedFirst = std::make_shared<std::atomic<bool>>(false);
    const auto laying = std::make_shared<std::atomic<bool>>(false);
    QTemporaryDir folder;
    program->reports().writeFile(
        folder.filePath(QStringLiteral("report.md")),
        [savedFirst, laying, stateFile, t0](const std::atomic<bool>&) {
            laying->store(true);
            for (int wait = 0; wait < 1000; ++wait) {
                if (Store(stateFile, std::nullopt).load(t0).watch.lastTick == movedBy(t0, 1min)) {
                    savedFirst->store(true);
                    break;
                }
                std::this_thread::sleep_for(10ms);
            }
            return QByteArray("# Report\n");
        },
        [](std::optional<QString>) {});
    ASSERT_TRUE(spinUntil([&] { return laying->load(); }));

    program.reset();
    EXPECT_TRUE(savedFirst->load()) << "the state was saved while the export was still being made";
    EXPECT_EQ(Store(stateFile, std::nullopt).load(t0).watch.lastTick, movedBy(t0, 1min));
}

}  // namespace
}  // namespace quillmere
