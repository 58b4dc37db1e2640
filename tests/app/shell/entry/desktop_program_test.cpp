#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/defaults.hpp"
#include "app/shell/entry/desktop_program.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/text/html.hpp"
#include "core/watch/state/store.hpp"
#include "support/event_loop.hpp"
#include "support/full_disk_store.hpp"
#include "support/held_store.hpp"
#include "support/model_setup.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::Not;
using testing::spinUntil;

const Date t0 = *civilDate(2026, 12, 14, 10, 0);

// The folder a death test's child works in: the parent's, handed down through the environment, since the child
// runs the test again from its start.
class SharedFolder {
public:
    explicit SharedFolder(const char* variable) : variable_(variable) {
        if (std::getenv(variable) == nullptr) {
            own_.emplace();
            ::setenv(variable, own_->path().toStdString().c_str(), 1);
        }
        path_ = std::getenv(variable);
    }
    ~SharedFolder() {
        if (own_) ::unsetenv(variable_);
    }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    fs::path stateFile() const { return path_ / "Quillmere" / "quillmere.json"; }
    QString settingsFile() const { return QString::fromStdString((path_ / "settings.conf").string()); }

private:
    const char* variable_;
    std::optional<QTemporaryDir> own_;
    fs::path path_;
};

// The program's setup over the test's client and clock, with its files in `folder`; the background question
// already answered, so that no window comes over the main one.
AppModelSetup setupIn(testing::ModelParts& parts, const SharedFolder& folder) {
    AppModelSetup setup = parts.setup();
    setup.stateFile = folder.stateFile();
    setup.settingsFile = folder.settingsFile();
    Defaults(setup.settingsFile).setAskedBackground(true);
    return setup;
}

WatchedApp appUsing(const std::vector<std::string>& vendors) {
    WatchedApp app;
    app.id = "shop";
    app.name = "Shop";
    for (const std::string& vendor : vendors) {
        UsedService used;
        used.service = ServiceRef::vendor(vendor);
        app.stack.services.push_back(used);
    }
    return app;
}

void writeState(const fs::path& file, std::vector<WatchedApp> apps) {
    Saved saved;
    saved.apps = std::move(apps);
    ASSERT_FALSE(Store(file, std::nullopt).save(saved));
}

// A hosted status page's incident history as it publishes it: `count` resolved incidents in the days before t0,
// each entry's updates as escaped markup.
std::string historyFeed(const std::string& vendor, int count) {
    const std::string host = "status." + vendor + ".test";
    std::string feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<feed xml:lang=\"en-US\" xmlns=\"http://www.w3.org/2005/Atom\">\n"
                       "  <id>tag:" + host + ",2005:/history</id>\n"
                       "  <link rel=\"alternate\" type=\"text/html\" href=\"https://" + host + "\"/>\n"
                       "  <title>" + vendor + " Status - Incident History</title>\n"
                       "  <updated>2026-12-13T23:40:12Z</updated>\n";
    for (int index = 0; index < count; ++index) {
        const int day = 1 + index % 13;
        const int hour = index % 20;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-12-%02dT%02d:40:12Z", day, hour + 1);
        const std::string at = "Dec &lt;var data-var='date'&gt;" + std::to_string(day) +
                               "&lt;/var&gt;, &lt;var data-var='time'&gt;" + (hour < 10 ? "0" : "") +
                               std::to_string(hour);
        const std::string number = std::to_string(20455000 + index);
        feed += "  <entry>\n"
                "    <id>tag:" + host + ",2005:Incident/" + number + "</id>\n"
                "    <published>" + stamp + "</published>\n"
                "    <updated>" + stamp + "</updated>\n"
                "    <link rel=\"alternate\" type=\"text/html\" href=\"https://" + host + "/incidents/" + number +
                "\"/>\n"
                "    <title>Elevated error rates on the API (" + number + ")</title>\n"
                "    <content type=\"html\">&lt;p&gt;&lt;small&gt;" + at +
                ":40&lt;/var&gt; UTC&lt;/small&gt;&lt;br&gt;&lt;strong&gt;Resolved&lt;/strong&gt; - This incident has "
                "been resolved.&lt;/p&gt;&lt;p&gt;&lt;small&gt;" + at +
                ":05&lt;/var&gt; UTC&lt;/small&gt;&lt;br&gt;&lt;strong&gt;Investigating&lt;/strong&gt; - We are "
                "investigating elevated error rates on API requests &amp;amp; webhooks.&lt;/p&gt;&lt;p&gt;This "
                "incident affected: API and Webhooks.&lt;/p&gt;</content>\n"
                "  </entry>\n";
    }
    return feed + "</feed>\n";
}

// The history feeds to answer, by address.
using Feeds = std::map<std::string, std::string>;

// The address of a vendor's history feed, as the built-in catalogue has it.
std::string historyAddress(const std::string& vendor) {
    const Vendor* found = Catalogue::bundled().vendor(vendor);
    return found != nullptr && found->status.history ? *found->status.history : "";
}

// Leaves the leak check out of the death tests' children started meanwhile. A child that ends through exit() with
// the program's windows still up leaves the font library's records behind, as any such end does; what these tests
// look for is a crash or a lost save.
class LeaksUnchecked {
public:
    LeaksUnchecked() {
        const char* options = std::getenv("ASAN_OPTIONS");
        if (options != nullptr) before_ = options;
        const std::string unchecked = before_ ? *before_ + ":detect_leaks=0" : "detect_leaks=0";
        ::setenv("ASAN_OPTIONS", unchecked.c_str(), 1);
    }
    ~LeaksUnchecked() {
        if (before_) {
            ::setenv("ASAN_OPTIONS", before_->c_str(), 1);
        } else {
            ::unsetenv("ASAN_OPTIONS");
        }
    }
    LeaksUnchecked(const LeaksUnchecked&) = delete;
    LeaksUnchecked& operator=(const LeaksUnchecked&) = delete;

private:
    std::optional<std::string> before_;
};

// The display goes away while a pass is still reading the pages already answered: the window system ends the
// process through exit() from the main thread. The run ends as a quit does: the pass finishes reading what was
// answered, the state file holds all of it, and nothing crashes on the way out.
TEST(DesktopProgramDeathTest, TheDisplayGoingAwayDuringAPassEndsTheProcessWithThePassSaved) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SharedFolder folder("QUILLMERE_DISPLAY_GONE_FOLDER");
    const std::vector<std::string> vendors{"github",  "anthropic",    "openai",   "vercel",      "netlify",
                                           "cloudflare", "fly",       "render",   "digitalocean", "supabase",
                                           "mongodb", "planetscale",  "clerk",    "sendgrid",    "mailgun",
                                           "twilio",  "discord",      "sentry",   "datadog",     "mixpanel"};
    constexpr int incidentsEach = 120;
    writeState(folder.stateFile(), {appUsing(vendors)});
    const LeaksUnchecked leaks;

    EXPECT_EXIT(
        {
            testing::ModelParts parts;
            parts.clock.set(t0);
            Feeds feeds;
            for (const std::string& vendor : vendors) {
                feeds[historyAddress(vendor)] = historyFeed(vendor, incidentsEach);
            }
            parts.client->answer([feeds](const std::string& url) -> HTTPResult {
                const auto feed = feeds.find(url);
                if (feed == feeds.end()) return HTTPResponse(404, {}, {});
                return HTTPResponse(200, {}, Bytes(feed->second.begin(), feed->second.end()));
            });
            AppModelSetup setup = setupIn(parts, folder);
            // However slow the machine, the end waits for the pass: this is not about how long it waits.
            setup.saveAtQuitBound = 120s;
            DesktopProgram desktop(std::move(setup));
            desktop.program().launch(*qApp);
            AppModel& model = desktop.program().model();
            // The first answers are in the engine's state, and the rest are still being read.
            if (!spinUntil([&] { return model.stateRead() && !model.watcher()->state().incidents.empty(); }, 60s)) {
                std::exit(2);
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), AllOf(Not(HasSubstr("Sanitizer")), Not(HasSubstr("work let go of"))));

    const Saved saved = Store(folder.stateFile(), std::nullopt).load(t0);
    EXPECT_EQ(saved.watch.lastTick, t0) << "the pass ended and was saved";
    std::map<std::string, int> kept;
    for (const auto& [key, incident] : saved.watch.incidents) ++kept[incident.vendor];
    for (const std::string& vendor : vendors) {
        EXPECT_EQ(kept[vendor], incidentsEach) << vendor << "'s answer was read whole and saved";
    }
}

// Once the program is ending, a second ending signal (Quit then a logout, SIGTERM then the terminal's SIGHUP, or a
// Ctrl+C) waits, unanswered, until the last save has ended: the save lands and the process ends as it would have.
TEST(DesktopProgramDeathTest, EndingSignalsDuringTheLastSaveAreCaughtUntilItHasEnded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SharedFolder folder("QUILLMERE_SECOND_SIGNAL_FOLDER");
    const LeaksUnchecked leaks;
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(number);
        WatchedApp shop;
        shop.id = "shop";
        shop.name = "Shop";
        writeState(folder.stateFile(), {shop});

        EXPECT_EXIT(
            {
                testing::ModelParts parts;
                parts.clock.set(t0);
                auto store = std::make_shared<testing::HeldStore>(folder.stateFile());
                AppModelSetup setup = setupIn(parts, folder);
                setup.store = store;
                auto desktop = std::make_unique<DesktopProgram>(std::move(setup));
                desktop->program().launch(*qApp);
                AppModel& model = desktop->program().model();
                int passes = 0;
                QObject::connect(&model, &AppModel::passEnded, [&](const TickReport&) { ++passes; });
                if (!spinUntil([&] { return passes == 1 && !model.reading() && store->savesEnded() >= 1; })) {
                    std::exit(2);
                }
                // A quiet pass a minute later, which only the last save writes.
                parts.clock.advance(1min);
                model.tick(false);
                if (!spinUntil([&] { return passes == 2 && !model.reading(); })) std::exit(2);

                // The disk is slow: the last save waits while the second signal comes.
                store->holdSaves();
                std::thread session([&store, number] {
                    while (store->savesWaiting() == 0) std::this_thread::sleep_for(1ms);
                    ::kill(::getpid(), number);
                    std::this_thread::sleep_for(100ms);
                    store->release();
                });
                desktop.reset();
                session.join();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(Store(folder.stateFile(), std::nullopt).load(t0).watch.lastTick, movedBy(t0, 1min))
            << "the last save landed";
    }
}

// Every way the user or the session ends the program (Quit, logout, a closed terminal, Ctrl+C in it) ends it as
// Quit does, with its last save. The status it ends with says whether that save landed: success when it did, a
// failure exactly when the program said what may be lost, so that whatever started it can tell from the status
// alone.
TEST(DesktopProgramDeathTest, EveryEndSavesAndEndsWithAFailureStatusExactlyWhenItSaysWhatMayBeLost) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SharedFolder folder("QUILLMERE_END_STATUS_FOLDER");
    const LeaksUnchecked leaks;
    enum class Disk { sound, full, notAnswering };
    struct Case {
        const char* name;
        // The signal that ends the program; none for the Quit menu item.
        std::optional<int> signal;
        Disk disk;
        bool saved;
    };
    const Case cases[] = {
        {"Quit", std::nullopt, Disk::sound, true},
        {"logout or shutdown (SIGTERM)", SIGTERM, Disk::sound, true},
        {"a closed terminal (SIGHUP)", SIGHUP, Disk::sound, true},
        {"Ctrl+C in the terminal (SIGINT)", SIGINT, Disk::sound, true},
        {"Quit onto a full disk", std::nullopt, Disk::full, false},
        {"Ctrl+C while the disk does not answer", SIGINT, Disk::notAnswering, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedApp shop;
        shop.id = "shop";
        shop.name = "Shop";
        writeState(folder.stateFile(), {shop});
        const auto said = c.saved ? Matcher<const std::string&>(Not(HasSubstr("may be lost")))
                                  : Matcher<const std::string&>(HasSubstr("may be lost"));

        EXPECT_EXIT(
            {
                testing::ModelParts parts;
                parts.clock.set(t0);
                auto held = std::make_shared<testing::HeldStore>(folder.stateFile());
                auto full = std::make_shared<testing::FullDiskStore>(folder.stateFile());
                AppModelSetup setup = setupIn(parts, folder);
                setup.store = c.disk == Disk::full ? std::shared_ptr<StoreSlot>(full) : held;
                // However slow the machine, a disk that answers is waited for: this is not about how long.
                setup.saveAtQuitBound = c.disk == Disk::notAnswering ? 300ms : 120s;
                auto desktop = std::make_unique<DesktopProgram>(std::move(setup));
                desktop->program().launch(*qApp);
                AppModel& model = desktop->program().model();
                int passes = 0;
                QObject::connect(&model, &AppModel::passEnded, [&](const TickReport&) { ++passes; });
                const auto onDisk = [&] {
                    return Store(folder.stateFile(), std::nullopt).load(t0).watch.lastTick == t0;
                };
                if (!spinUntil([&] { return passes == 1 && !model.reading() && onDisk(); })) std::exit(2);
                // A quiet pass a minute later, which only the last save writes.
                parts.clock.advance(1min);
                model.tick(false);
                if (!spinUntil([&] { return passes == 2 && !model.reading(); })) std::exit(2);

                if (c.disk == Disk::full) full->fill();
                if (c.disk == Disk::notAnswering) held->holdSaves();
                if (c.signal) {
                    ::raise(*c.signal);
                } else {
                    QTimer::singleShot(0, desktop->program().shell().menus().quit, &QAction::trigger);
                }
                // As the program's own entry does: the status the run ends with, once the program has gone.
                const int status = desktop->exec();
                desktop.reset();
                std::exit(status);
            },
            ::testing::ExitedWithCode(c.saved ? EXIT_SUCCESS : EXIT_FAILURE), said);
        EXPECT_EQ(Store(folder.stateFile(), std::nullopt).load(t0).watch.lastTick, c.saved ? movedBy(t0, 1min) : t0);
    }
}

// Work that outlasts the wait at the end (a search of a large folder, say) keeps using what the process holds.
// The process ends at once rather than destroy that under it: with the window system's end, as a failure; after a
// quit, with the quit's status.
TEST(DesktopProgramDeathTest, WorkLetGoOfAtTheEndNeverRunsOnThroughTheEndOfTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SharedFolder folder("QUILLMERE_WORK_LET_GO_FOLDER");
    const LeaksUnchecked leaks;
    struct Case {
        const char* name;
        bool displayGone;
        int status;
    };
    const Case cases[] = {{"the display went away", true, EXIT_FAILURE}, {"the user quit", false, EXIT_SUCCESS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeState(folder.stateFile(), {});
        EXPECT_EXIT(
            {
                testing::ModelParts parts;
                AppModelSetup setup = setupIn(parts, folder);
                setup.saveAtQuitBound = 200ms;
                auto desktop = std::make_unique<DesktopProgram>(std::move(setup));
                desktop->program().launch(*qApp);
                AppModel& model = desktop->program().model();
                if (!spinUntil([&] { return model.stateRead(); })) std::exit(2);
                const auto running = std::make_shared<std::atomic<bool>>(false);
                model.executor().run(
                    &model,
                    [running] {
                        running->store(true);
                        const auto until = std::chrono::steady_clock::now() + 3s;
                        while (std::chrono::steady_clock::now() < until) {
                            (void)HTML::text("<p>Fixed &amp; deployed</p>");
                        }
                    },
                    [] {});
                if (!spinUntil([&] { return running->load(); })) std::exit(2);
                if (c.displayGone) std::exit(3);
                desktop.reset();
                std::exit(4);
            },
            ::testing::ExitedWithCode(c.status), AllOf(HasSubstr("work let go of"), Not(HasSubstr("Sanitizer"))));
    }
}

}  // namespace
}  // namespace quillmere
