#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/model/app_model.hpp"
#include "app/model/banner_rules.hpp"
#include "app/model/screen_reads.hpp"
#include "app/platform/defaults.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "app/platform/repos/folder_bookmark.hpp"
#include "core/model/coding/json.hpp"
#include "core/watch/state/store.hpp"
#include "support/event_loop.hpp"
#include "support/fake_notification_server.hpp"
#include "support/full_disk_store.hpp"
#include "support/held_store.hpp"
#include "support/log_capture.hpp"
#include "support/model_setup.hpp"
#include "support/private_bus.hpp"
#include "support/turn_counter.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::spinFor;
using testing::spinUntil;

const Date t0 = *civilDate(2026, 12, 14, 10, 0);

WatchedApp appUsingStripe(std::string id, std::string name) {
    WatchedApp app;
    app.id = std::move(id);
    app.name = std::move(name);
    UsedService used;
    used.service = ServiceRef::vendor("stripe");
    app.stack.services.push_back(used);
    return app;
}

HTTPResult page(const std::string& body) { return HTTPResponse(200, {}, Bytes(body.begin(), body.end())); }
HTTPResult noNetwork() { return Failure{TransportError{TransportErrorKind::offline, 0}}; }

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

enum LaunchOption { sample, welcome, state };

// The launch options with one of them set; `value` is the screen to select with sample data, or the state.
Options launchWith(LaunchOption option, std::optional<std::string> value = std::nullopt) {
    Options options;
    options.demo = option == sample;
    options.select = option == sample ? value : std::nullopt;
    options.welcome = option == welcome;
    options.state = option == state ? value : std::nullopt;
    return options;
}

std::vector<std::string> namesOf(const std::vector<WatchedApp>& apps) {
    std::vector<std::string> names;
    for (const auto& app : apps) names.push_back(app.name);
    return names;
}

class AppModelTest : public ::testing::Test {
protected:
    testing::ModelParts parts;
    std::unique_ptr<AppModel> model;
    int passes = 0;

    void SetUp() override { parts.clock.set(t0); }

    void writeState(std::vector<WatchedApp> apps) {
        Saved saved;
        saved.apps = std::move(apps);
        const Store store{parts.folders.stateFile(), std::nullopt};
        ASSERT_FALSE(store.save(saved));
    }

    // Builds the model and waits until it has read the saved state.
    void build(Options options = {}) {
        model = std::make_unique<AppModel>(parts.setup(std::move(options)));
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
    }

    // Runs a pass and waits for it and for everything it asked for (the refresh, a save).
    void pass(bool force = false) {
        const int before = passes;
        model->tick(force);
        ASSERT_TRUE(spinUntil([&] { return passes > before && !model->reading(); }));
    }

    void caughtUpThenAsleepAgain(bool toldOfTheSleep);
    void caughtUpThenReadsLapse(const std::function<void()>& see);
    void caughtUpWithVercel(bool incidentBefore, bool incidentAtTheWake, const std::string& said);

    // After the first pass, the computer sleeps from a minute after t0 for two hours and wakes; the pass 4 s after
    // the wake runs to its end.
    void sleepTwoHoursAndPassAtTheWake() {
        parts.sleepWatch->sleep(movedBy(t0, 1min));
        parts.clock.advance(2h);
        parts.sleepWatch->wake();
        ASSERT_TRUE(parts.clock.runNextTimer()) << "the pass 4 s after the wake";
        ASSERT_TRUE(spinUntil([&] { return passes == 2 && !model->reading(); }));
    }

    // A forced pass a minute on, held at its first request while the sample data starts.
    void sampleWhileAPassAsks() {
        parts.client->hold();
        const int requests = parts.client->requests();
        parts.clock.advance(1min);
        model->tick(true);
        ASSERT_TRUE(spinUntil([&] { return parts.client->requests() > requests; }));
        model->startDemo();
    }

    bool bannerTellsOf(std::string_view words) const {
        return model->banner() && model->banner()->text.find(words) != std::string::npos;
    }

    // Vercel's pages answer, its summary with an incident while `vercelIncident` is set.
    std::shared_ptr<std::atomic<bool>> vercelIncident = std::make_shared<std::atomic<bool>>(false);
    void answerAsVercel();

    // Watches one app on Vercel from a start, past its first pass.
    void watchOnVercel() {
        WatchedApp site = appUsingStripe("site", "Site");
        site.stack.services.front().service = ServiceRef::vendor("vercel");
        writeState({site});
        build();
        answerAsVercel();
        model->start();
        ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); }));
    }

    std::vector<std::string> savedNames() {
        Store store{parts.folders.stateFile(), std::nullopt};
        return namesOf(store.load(t0).apps);
    }
};

TEST_F(AppModelTest, PassesAskedForDuringAPassAreDroppedButOneForcedPassFollows) {
    struct Case {
        const char* name;
        std::vector<bool> askedMeanwhile;  // force flags of the passes asked for while the first runs
        int passes;
    };
    const Case cases[] = {
        {"three forced", {true, true, true}, 2},
        {"one from the timer", {false}, 1},
        {"timer and forced", {false, true, false}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        passes = 0;
        writeState({appUsingStripe("shop", "Shop")});
        build();
        parts.client->hold();
        const int requestsBefore = parts.client->requests();
        model->tick(false);
        ASSERT_TRUE(spinUntil([&] { return parts.client->requests() > requestsBefore; }));
        EXPECT_TRUE(model->reading());
        for (bool force : c.askedMeanwhile) model->tick(force);
        parts.client->release();
        ASSERT_TRUE(spinUntil([&] { return passes >= c.passes && !model->reading(); }));
        spinFor(300ms);
        EXPECT_EQ(passes, c.passes);
        EXPECT_FALSE(model->reading());
        model.reset();
    }
}

TEST_F(AppModelTest, APassTellsEachKindOfChangeAtMostOncePerTurnAndNeverWhileItIsAsked) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    pass();

    testing::TurnCounter turns;
    std::map<std::string, std::vector<int>> toldIn;
    const auto count = [&](const char* name) {
        return [&, name] { toldIn[name].push_back(turns.turn()); };
    };
    QObject::connect(model.get(), &AppModel::navigationChanged, count("navigation"));
    QObject::connect(model.get(), &AppModel::appsChanged, count("apps"));
    QObject::connect(model.get(), &AppModel::overviewChanged, count("overview"));

    parts.clock.advance(20min);
    model->tick(true);
    model->setRange(30);
    model->setScreen(Screen::of(Screen::Kind::needs));
    EXPECT_TRUE(toldIn.empty()) << "nothing is told inside the calls that changed the model";
    ASSERT_TRUE(spinUntil([&] { return passes == 2 && !model->reading(); }));
    spinFor(100ms);

    EXPECT_FALSE(toldIn["navigation"].empty()) << "the range and the screen";
    EXPECT_GE(toldIn["overview"].size(), 1u) << "the pass's refresh";
    EXPECT_TRUE(toldIn["apps"].empty());
    for (const auto& [kind, inTurns] : toldIn) {
        for (std::size_t index = 1; index < inTurns.size(); ++index) {
            EXPECT_LT(inTurns[index - 1], inTurns[index]) << kind << " told twice in one turn";
        }
    }
}

TEST_F(AppModelTest, ASaveThatDoesNotReachTheDiskLeavesALineInTheModelsLog) {
    build();
    // The state's folder cannot be made while a plain file has its name.
    const fs::path folder = parts.folders.stateFile().parent_path();
    fs::remove_all(folder);
    std::ofstream(folder) << "a file, not a folder";

    testing::LogCapture log;
    model->add(appUsingStripe("shop", "Shop"), std::nullopt);
    ASSERT_TRUE(spinUntil([&] {
        const auto lines = log.caught();
        return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("quillmere.model: The saved state was not written");
        });
    }));
}

TEST_F(AppModelTest, AFileMovedAsideIsNamedAtStart) {
    struct Case {
        const char* name;
        std::string contents;
        bool withApps;
        std::string notice;  // a piece of it; empty for none
    };
    Saved newer;
    newer.version = 2;
    newer.apps = {appUsingStripe("shop", "Shop")};
    const Case cases[] = {
        {"a readable file", *json::encodeText(Saved{}), false, ""},
        {"a file cut short", R"({"apps":[)", false, "so Quillmere started afresh. The old file was kept as "},
        {"a newer version's file", *json::encodeText(newer), true, "was written by a newer version of Quillmere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(parts.folders.stateFile().parent_path());
        std::ofstream(parts.folders.stateFile(), std::ios::trunc | std::ios::binary) << c.contents;
        build();
        model->start();
        const auto notice = model->startNotice();
        if (c.notice.empty()) {
            EXPECT_FALSE(notice);
        } else {
            ASSERT_TRUE(notice);
            EXPECT_NE(notice->find(c.notice), std::string::npos) << *notice;
            EXPECT_EQ(model->showWelcome(), !c.withApps);
            if (c.withApps) {
                EXPECT_EQ(model->banner(), (Banner{Banner::Kind::info, *notice}));
            }
        }
        model.reset();
        for (const auto& entry : fs::directory_iterator(parts.folders.stateFile().parent_path())) {
            if (entry.path().filename().string().starts_with("quillmere.unreadable-")) fs::remove(entry.path());
        }
    }
}

TEST_F(AppModelTest, AStateFolderLinkedToADriveThatIsNotThereIsSaidInTheWindowByItsPlace) {
    const fs::path folder = parts.folders.stateFile().parent_path();
    const fs::path drive = folder.parent_path() / "drive";
    fs::create_symlink(drive / "Quillmere", folder);
    build();
    model->start();

    const auto notice = model->startNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(*notice, "The saved state's folder " + folder.string() + " leads to " + (drive / "Quillmere").string() +
                           ", which isn't there (a drive that isn't connected, say), so Quillmere started without the "
                           "watched apps and saves nothing until it starts again with that place there.");
    EXPECT_TRUE(model->showWelcome());
    model->add(appUsingStripe("shop", "Shop"), std::nullopt);
    EXPECT_EQ(model->banner(), (Banner{Banner::Kind::info, "Shop was not added. " + *notice}));
    EXPECT_TRUE(model->apps().empty());

    // The drive comes back while the program runs: nothing is written in the state's stead.
    fs::create_directories(drive / "Quillmere");
    model.reset();
    EXPECT_TRUE(fs::is_empty(drive / "Quillmere"));
}

// The keyring is the login's: another profile's keys, and keys of apps an older state file put back from a backup
// does not hold, are never taken for stray. Only what this profile noted of its own keys is settled at start, and
// only against a file it wrote after noting them.
TEST_F(AppModelTest, AtStartOnlyKeysThisProfileNotedAndItsStateFileProvesStrayAreRemoved) {
    using Kind = KeyLedgerEntry::Kind;
    const StateMark noted{"line-1", 5};
    const std::map<std::string, std::string> stored{
        {"github", "ghp_token"},          {"stripe:shop", "rk_live_shop"}, {"statuspage:shop", "page1\nkey1"},
        {"stripe:gone", "rk_live_gone"}, {"statuspage:gone", "page2\nkey2"}, {"stripe:never", "rk_live_never"},
        // Another profile's app, and an app the newer state held before this older one was put back.
        {"stripe:other", "rk_live_other"}, {"stripe:later", "rk_live_later"},
        {"stripe:", "rk_live_nobody"},   {"webhook:gone", "whsec_1"},
    };
    std::map<std::string, std::string> cleaned = stored;
    for (const char* stray : {"stripe:gone", "statuspage:gone", "stripe:never"}) cleaned.erase(stray);
    const KeyLedger ledger{
        {"stripe:gone", {Kind::removed, "gone", noted}},
        {"statuspage:gone", {Kind::removed, "gone", noted}},
        {"stripe:never", {Kind::typed, "never", noted}},
        {"stripe:till", {Kind::typed, "till", noted}},
        {"github", {Kind::typed, "never", noted}},
    };
    const KeyLedger elsewhere{{"stripe:other", {Kind::typed, "other"}}};
    const std::string profile = parts.folders.stateFile().string();
    const std::string otherProfile = "/home/someone/other-data/Quillmere/quillmere.json";
    Saved newer;
    newer.version = 2;
    newer.apps = {appUsingStripe("shop", "Shop")};
    // The file as this profile wrote it after the entries, and as it might be found instead.
    const auto shop = [](std::optional<StateMark> mark) {
        Saved saved;
        saved.apps = {appUsingStripe("shop", "Shop"), appUsingStripe("till", "Till")};
        saved.mark = std::move(mark);
        return *json::encodeText(saved);
    };
    struct Case {
        const char* name;
        std::optional<std::string> file;  // none: no file
        Options options;
        bool settled;
    };
    const Case cases[] = {
        {"a file read whole", shop(StateMark{"line-1", 6}), {}, true},
        {"a file read whole, shown with sample data", shop(StateMark{"line-1", 6}), launchWith(sample), true},
        {"no file", std::nullopt, {}, false},
        {"a file cut short", R"({"apps":[)", {}, false},
        {"a newer version's file", *json::encodeText(newer), {}, false},
        {"a file put back from before the entries", shop(StateMark{"line-1", 5}), {}, false},
        {"a file of a line begun afresh", shop(StateMark{"line-2", 9}), {}, false},
        {"a file an older version wrote", shop(std::nullopt), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(parts.folders.stateFile().parent_path());
        if (c.file) {
            fs::create_directories(parts.folders.stateFile().parent_path());
            std::ofstream(parts.folders.stateFile(), std::ios::binary) << *c.file;
        }
        {
            Defaults defaults(parts.folders.settingsFile());
            defaults.setKeyLedger(profile, ledger);
            defaults.setKeyLedger(otherProfile, elsewhere);
        }
        auto secrets = std::make_shared<MemorySecretStore>();
        for (const auto& [account, secret] : stored) secrets->save(account, secret);
        AppModelSetup setup = parts.setup(c.options);
        setup.secrets = secrets;
        model = std::make_unique<AppModel>(std::move(setup));
        model->start();
        ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
        if (c.settled) {
            EXPECT_TRUE(spinUntil([&] { return secrets->secrets() == cleaned; }))
                << ::testing::PrintToString(secrets->secrets());
            // Till's key was typed but never reached the keyring: its connection asks for it again.
            ASSERT_TRUE(spinUntil([&] { return model->connections().state().problems.count("stripe:till") == 1; }));
            EXPECT_EQ(model->connections().state().problems.at("stripe:till"),
                      "The Stripe key you typed for Till isn't in the keyring. Type it again in Settings, under "
                      "Connections.");
            EXPECT_EQ(model->connections().ledger(), (KeyLedger{{"stripe:till", {Kind::typed, "till", noted}}}));
        } else {
            spinFor(200ms);
            EXPECT_EQ(secrets->secrets(), stored);
            EXPECT_EQ(model->connections().ledger(), ledger);
        }
        model.reset();
        EXPECT_EQ(Defaults(parts.folders.settingsFile()).keyLedger(otherProfile), elsewhere)
            << "another profile's account stays its own";
    }
}

// A key typed for an app just before a quit stays noted; should the next start find the file unreadable and move it
// aside, the app's key is kept against every file begun afresh, and settled once the file is put back.
TEST_F(AppModelTest, AKeyWhoseAppIsOnlyInAStateFileMovedAsideIsKeptUntilThatFileIsBack) {
    auto secrets = std::make_shared<MemorySecretStore>();
    const fs::path stateFile = parts.folders.stateFile();
    const auto run = [&](const std::function<void()>& during) {
        AppModelSetup setup = parts.setup();
        setup.secrets = secrets;
        model = std::make_unique<AppModel>(std::move(setup));
        model->start();
        ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
        during();
        model.reset();
    };
    const auto ledger = [&] { return Defaults(parts.folders.settingsFile()).keyLedger(stateFile.string()); };

    // Added with its key, and the program quits at once: the file holds Till, and the ledger still notes its key.
    run([&] {
        model->connections().storeTyped("till", "Till", std::nullopt, "rk_live_till");
        model->add(appUsingStripe("till", "Till"), std::nullopt);
    });
    ASSERT_EQ(savedNames(), std::vector<std::string>{"Till"});
    ASSERT_EQ(secrets->secrets().count("stripe:till"), 1u);
    ASSERT_EQ(ledger().count("stripe:till"), 1u);

    // The next start cannot read the file and moves it aside (the user may mend and put it back), then writes a
    // file of its own without Till.
    const std::string held = fileText(stateFile);
    std::ofstream(stateFile, std::ios::trunc | std::ios::binary) << R"({"apps":[)";
    run([&] { EXPECT_TRUE(model->startNotice()); });
    ASSERT_TRUE(savedNames().empty());

    // The start after reads that file whole: it does not hold Till, yet it says nothing of Till's key.
    run([&] { spinFor(300ms); });
    EXPECT_EQ(secrets->secrets().count("stripe:till"), 1u);
    EXPECT_EQ(ledger().count("stripe:till"), 1u);

    // The file holding Till is put back: the key is there for it, and nothing is left to note.
    std::ofstream(stateFile, std::ios::trunc | std::ios::binary) << held;
    run([&] {
        EXPECT_TRUE(spinUntil([&] { return model->connections().ledger().empty(); }));
        EXPECT_EQ(model->connections().state().problems.count("stripe:till"), 0u);
    });
    EXPECT_EQ(secrets->secrets().count("stripe:till"), 1u);
    EXPECT_EQ(ledger(), KeyLedger{});
}

TEST_F(AppModelTest, WhatWaitsForAnAddedAppRunsOnlyOnceASaveHoldingItReachedTheDisk) {
    build();
    // The state's folder cannot be made while a plain file has its name.
    const fs::path folder = parts.folders.stateFile().parent_path();
    fs::remove_all(folder);
    std::ofstream(folder) << "a file, not a folder";

    std::vector<std::string> saved;
    const auto note = [&saved](const WatchedApp& app) { saved.push_back(app.id); };
    model->add(appUsingStripe("shop", "Shop"), std::nullopt, note);
    model->add(appUsingStripe("blog", "Blog"), std::nullopt, note);
    ASSERT_TRUE(spinUntil([&] { return bannerTellsOf("could not be made"); }));
    EXPECT_TRUE(saved.empty()) << "nothing reached the disk";
    model->remove("blog");

    fs::remove(folder);
    model->add(appUsingStripe("till", "Till"), std::nullopt, note);
    ASSERT_TRUE(spinUntil([&] { return saved.size() >= 2; }));
    EXPECT_EQ(saved, (std::vector<std::string>{"shop", "till"})) << "an app removed before it was saved gets nothing";
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Shop", "Till"}));
}

TEST_F(AppModelTest, AFailedSaveIsShownInTheBannerUntilASaveSucceeds) {
    build();
    // The state's folder cannot be made while a plain file has its name.
    const fs::path folder = parts.folders.stateFile().parent_path();
    fs::remove_all(folder);
    std::ofstream(folder) << "a file, not a folder";

    model->add(appUsingStripe("shop", "Shop"), std::nullopt);
    ASSERT_TRUE(spinUntil([&] {
        return model->banner() && model->banner()->text.find("could not be made") != std::string::npos;
    }));
    EXPECT_EQ(model->banner()->kind, Banner::Kind::info);
    ASSERT_TRUE(spinUntil([&] { return passes >= 1 && !model->reading(); }));
    EXPECT_TRUE(model->banner() && model->banner()->text.find("could not be made") != std::string::npos)
        << "a pass keeps telling of the failed save";

    fs::remove(folder);
    model->add(appUsingStripe("blog", "Blog"), std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return fs::exists(parts.folders.stateFile()); }));
    // Without a notification server here, a later pass may put up its own sentence.
    ASSERT_TRUE(spinUntil([&] { return !bannerTellsOf("could not be made"); }));
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Shop", "Blog"}));
}

TEST_F(AppModelTest, ASlowStateFileHoldsUpNothingAndAnAppAddedMeanwhileJoinsTheSavedOnes) {
    struct Case {
        const char* name;
        std::string added;
        std::vector<std::string> apps;
    };
    const Case cases[] = {
        {"a name of its own", "Blog", {"Shop", "Blog"}},
        {"the name of a saved app", "Shop", {"Shop", "Shop 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeState({appUsingStripe("shop", "Shop")});
        auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
        store->holdLoads();
        parts.store = store;
        passes = 0;

        // Building and starting return while the file is still being read.
        model = std::make_unique<AppModel>(parts.setup());
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        model->start();
        ASSERT_TRUE(spinUntil([&] { return store->loadsWaiting() == 1; }));
        EXPECT_FALSE(model->stateRead());
        EXPECT_FALSE(model->showWelcome()) << "no welcome screen before the file says there are no apps";

        model->add(appUsingStripe("new", c.added), std::nullopt);
        model->tick(true);
        model->checkCatalogue();
        spinFor(50ms);
        EXPECT_TRUE(model->apps().empty()) << "the add waits for the saved apps";
        EXPECT_EQ(passes, 0);
        EXPECT_EQ(store->savesEnded(), 0) << "nothing is written over the file before it is read";

        store->release();
        ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
        EXPECT_EQ(namesOf(model->apps()), c.apps);
        EXPECT_EQ(model->screen(), Screen::appPage("new"));
        ASSERT_TRUE(spinUntil([&] { return passes >= 1 && !model->reading(); }));
        // The add's save is written off the main thread, in its own time.
        EXPECT_TRUE(spinUntil([&] { return savedNames() == c.apps; })) << "saved: " << ::testing::PrintToString(savedNames());
        model.reset();
    }
}

// The state file, except that its first `throws` saves throw instead of writing.
class ThrowingStore final : public StoreSlot {
public:
    ThrowingStore(fs::path file, int throws) : StoreSlot(std::move(file)), throws_(throws) {}

    std::optional<StoreError> save(Saved saved) override {
        if (throws_.fetch_sub(1) > 0) throw std::runtime_error("the disk went away");
        return StoreSlot::save(std::move(saved));
    }
    // The next `count` saves throw.
    void throwNext(int count) { throws_ = count; }

private:
    std::atomic<int> throws_;
};

TEST_F(AppModelTest, ASaveThatThrowsIsShownAsAFailedSaveAndTheNextSaveRuns) {
    parts.store = std::make_shared<ThrowingStore>(parts.folders.stateFile(), 1);
    build();
    parts.client->hold();  // the pass after the add, which saves too, waits until the failure was seen

    model->add(appUsingStripe("shop", "Shop"), std::nullopt);
    ASSERT_TRUE(spinUntil([&] {
        return model->banner() && model->banner()->text.find("could not be written") != std::string::npos;
    }));
    EXPECT_EQ(model->banner()->kind, Banner::Kind::info);
    parts.client->release();

    model->add(appUsingStripe("blog", "Blog"), std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return fs::exists(parts.folders.stateFile()); }));
    ASSERT_TRUE(spinUntil([&] { return !bannerTellsOf("could not be written"); }));
    EXPECT_EQ(savedNames(), (std::vector<std::string>{"Shop", "Blog"}));
}

// The state file on a disk whose read throws (out of memory, say).
class UnreadableStore final : public StoreSlot {
public:
    using StoreSlot::StoreSlot;
    Saved load(Date) override { throw std::bad_alloc(); }
};

TEST_F(AppModelTest, AStateFileWhoseReadThrowsIsNeverWrittenOver) {
    writeState({appUsingStripe("shop", "Shop")});
    parts.store = std::make_shared<UnreadableStore>(parts.folders.stateFile());
    build();
    model->start();

    const auto notice = model->startNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(*notice, "The saved state could not be read, so nothing is saved this run.");
    model->add(appUsingStripe("blog", "Blog"), std::nullopt);
    EXPECT_TRUE(model->apps().empty()) << "an app that could not be kept is refused";
    EXPECT_TRUE(model->session().endRun()) << "nothing was to be saved this run, and the window said so: no loss";
    model.reset();
    EXPECT_EQ(savedNames(), std::vector<std::string>{"Shop"});
}

TEST_F(AppModelTest, QuittingDuringAPassStopsItsRequestsAndKeepsWhatItRead) {
    const std::string health = "https://shop.example.com/health";
    WatchedApp shop = appUsingStripe("shop", "Shop");
    shop.endpoints = {health};
    writeState({shop});
    parts.client->holdOnly([health](const std::string& url) { return url == health; });
    build();
    model->start();
    ASSERT_TRUE(spinUntil([&] { return parts.client->waiting() == 1; }));

    model.reset();  // returns once the pass has stopped

    Store store{parts.folders.stateFile(), std::nullopt};
    const Saved saved = store.load(t0);
    EXPECT_EQ(namesOf(saved.apps), std::vector<std::string>{"Shop"});
    EXPECT_FALSE(saved.sources.empty()) << "the records of the sources read before the quit";
    EXPECT_EQ(saved.watch.lastTick, t0);
    EXPECT_TRUE(saved.watch.checks.empty()) << "a stopped check says nothing about the endpoint";
}

TEST_F(AppModelTest, WhatChangedJustBeforeQuittingIsOnDiskAfterIt) {
    struct Case {
        const char* name;
        std::function<void(AppModel&)> change;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"an app added", [](AppModel& m) { m.add(appUsingStripe("docs", "Docs"), std::nullopt); },
         {"Shop", "Blog", "Docs"}},
        {"an app removed", [](AppModel& m) { m.remove("blog"); }, {"Shop"}},
        {"an app added, then another removed",
         [](AppModel& m) {
             m.add(appUsingStripe("docs", "Docs"), std::nullopt);
             m.remove("shop");
         },
         {"Blog", "Docs"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeState({appUsingStripe("shop", "Shop"), appUsingStripe("blog", "Blog")});
        auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
        parts.store = store;
        build();
        model->start();
        ASSERT_TRUE(spinUntil([&] { return passes >= 1 && !model->reading(); }));

        // A slow disk: the saves the change asks for are still queued when quitting starts.
        store->holdSaves();
        c.change(*model);
        std::thread disk([&store] {
            std::this_thread::sleep_for(100ms);
            store->release();
        });
        model.reset();
        disk.join();

        EXPECT_EQ(savedNames(), c.kept);
        passes = 0;
    }
}

TEST_F(AppModelTest, ADiskThatDoesNotAnswerLetsQuittingEndAndSaysWhatMayBeLost) {
    writeState({appUsingStripe("shop", "Shop")});
    auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
    parts.store = store;
    AppModelSetup setup = parts.setup();
    setup.saveAtQuitBound = 300ms;
    model = std::make_unique<AppModel>(std::move(setup));
    model->start();
    ASSERT_TRUE(spinUntil([&] { return model->stateRead() && !model->reading() && store->savesEnded() >= 1; }))
        << "the first pass saves";
    const int saved = store->savesEnded();

    store->holdSaves();
    model->add(appUsingStripe("docs", "Docs"), std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return store->savesWaiting() == 1; }));
    ::testing::internal::CaptureStderr();
    model.reset();  // returns although the save never does
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(printed.find("Quillmere couldn't finish saving before quitting; changes since " + clockText(t0) +
                           " may be lost.\n"),
              std::string::npos)
        << printed;
    store->release();
    ASSERT_TRUE(spinUntil([&] { return store->savesEnded() == saved + 1; })) << "the save given up on still ends";
}

TEST_F(AppModelTest, AJobThatOutlastsTheQuitWaitLeavesTheLastSaveWritten) {
    writeState({appUsingStripe("shop", "Shop")});
    AppModelSetup setup = parts.setup();
    // Long enough for the last save under the sanitizers on a loaded machine; the job below outlasts it.
    setup.saveAtQuitBound = 2s;
    model = std::make_unique<AppModel>(std::move(setup));
    QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
    model->start();
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); })) << "the first pass saves";
    // A quiet pass soon after: only the last save at quit writes what it read.
    parts.clock.advance(1min);
    pass();

    // Work that runs longer than quitting waits for (a long report being laid out, a search of a large folder).
    const auto letGo = std::make_shared<std::atomic<bool>>(false);
    const auto running = std::make_shared<std::atomic<bool>>(false);
    model->executor().run(
        model.get(),
        [letGo, running] {
            running->store(true);
            while (!letGo->load()) std::this_thread::sleep_for(5ms);
        },
        [] {});
    ASSERT_TRUE(spinUntil([&] { return running->load(); }));
    ::testing::internal::CaptureStderr();
    model.reset();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    letGo->store(true);

    Store store{parts.folders.stateFile(), std::nullopt};
    const Saved saved = store.load(t0);
    EXPECT_EQ(namesOf(saved.apps), std::vector<std::string>{"Shop"});
    EXPECT_EQ(saved.watch.lastTick, movedBy(t0, 1min)) << "the quiet pass, saved at quit";
    EXPECT_EQ(printed.find("couldn't finish saving"), std::string::npos) << printed;
}

// A last save that left the file as it was (its record or write threw, the disk was full, the folder read-only, or
// it was still writing when the bound ran out) takes one road: quitting says what may be lost, as for a save that
// could not finish in time.
TEST_F(AppModelTest, ALastSaveThatFailsSaysWhatMayBeLost) {
    // The disk a case quits on: its store, what makes the last save fail (false when this machine cannot make it
    // fail so: the superuser writes into a read-only folder), and what puts the disk right after the quit.
    struct Disk {
        std::shared_ptr<StoreSlot> store;
        std::function<bool()> fail;
        std::function<void()> mend = [] {};
    };
    struct Case {
        const char* name;
        std::function<Disk(const fs::path& file)> disk;
    };
    const Case cases[] = {
        {"the write throws",
         [](const fs::path& file) {
             auto store = std::make_shared<ThrowingStore>(file, 0);
             return Disk{store, [store] {
                             store->throwNext(1);
                             return true;
                         }};
         }},
        {"the disk is full",
         [](const fs::path& file) {
             auto store = std::make_shared<testing::FullDiskStore>(file);
             return Disk{store, [store] {
                             store->fill();
                             return true;
                         }};
         }},
        {"the folder is read-only",
         [](const fs::path& file) {
             const fs::path folder = file.parent_path();
             return Disk{std::make_shared<StoreSlot>(file),
                         [folder] {
                             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                             return !std::ofstream(folder / "probe").is_open();
                         },
                         [folder] {
                             fs::permissions(folder, fs::perms::owner_all);
                             fs::remove(folder / "probe");
                         }};
         }},
        {"the write outlasts the bound",
         [](const fs::path& file) {
             auto store = std::make_shared<testing::HeldStore>(file);
             auto ended = std::make_shared<int>(0);
             return Disk{store,
                         [store, ended] {
                             *ended = store->savesEnded();
                             store->holdSaves();
                             return true;
                         },
                         // The save given up on still ends, and writes, before the next case begins.
                         [store, ended] {
                             store->release();
                             ASSERT_TRUE(spinUntil([&] { return store->savesEnded() > *ended; }));
                         }};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        passes = 0;
        parts.clock.set(t0);
        writeState({appUsingStripe("shop", "Shop")});
        Disk disk = c.disk(parts.folders.stateFile());
        parts.store = disk.store;
        AppModelSetup setup = parts.setup();
        setup.saveAtQuitBound = 300ms;
        model = std::make_unique<AppModel>(std::move(setup));
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        model->start();
        const auto fileLastTick = [&] {
            return Store{parts.folders.stateFile(), std::nullopt}.load(t0).watch.lastTick;
        };
        ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading() && fileLastTick() == t0; }))
            << "the first pass saves";
        parts.clock.advance(1min);
        pass();  // quiet: only the last save would write it

        if (!disk.fail()) {
            disk.mend();
            model.reset();
            std::printf("%s: not checked, this process writes where permissions say it may not\n", c.name);
            continue;
        }
        ::testing::internal::CaptureStderr();
        const bool kept = model->session().endRun();
        model.reset();
        const std::string printed = ::testing::internal::GetCapturedStderr();

        EXPECT_FALSE(kept);
        EXPECT_NE(printed.find("Quillmere couldn't finish saving before quitting; changes since " + clockText(t0) +
                               " may be lost.\n"),
                  std::string::npos)
            << printed;
        EXPECT_EQ(fileLastTick(), t0) << "the file holds the first pass's save";
        disk.mend();
    }
}

// An app removed just before the sample data is shown (the removal's save waits for a refresh) stays removed once
// the sample is left, also when the disk is slow to take the save made before the sample.
TEST_F(AppModelTest, AnAppRemovedJustBeforeTheSampleStartsIsStillRemovedAfterIt) {
    for (const bool slowDisk : {false, true}) {
        SCOPED_TRACE(slowDisk ? "a slow disk" : "a quick disk");
        passes = 0;
        writeState({appUsingStripe("shop", "Shop")});
        auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
        parts.store = store;
        build();
        model->start();
        ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading() && store->savesEnded() >= 1; }))
            << "the first pass saves";

        if (slowDisk) store->holdSaves();
        model->remove("shop");
        model->startDemo();  // the welcome screen's sample, clicked at once
        ASSERT_TRUE(spinUntil([&] { return model->isDemo() && model->view().has_value(); }));
        model->leaveDemo();
        if (slowDisk) {
            spinFor(100ms);
            EXPECT_FALSE(model->stateRead()) << "the file is read again once the save before the sample is in it";
            store->release();
        }
        ASSERT_TRUE(spinUntil([&] { return model->stateRead() && !model->isDemo(); }));

        EXPECT_TRUE(model->apps().empty());
        EXPECT_TRUE(savedNames().empty());
        model.reset();
        EXPECT_TRUE(savedNames().empty()) << "nor does quitting bring it back";
    }
}

// A quit while the sample data is shown (or while it is being left) writes the user's own apps and engine as the
// last save: as they were when the sample started, with whatever their engine read after. The save asked for as
// the sample started may still be waiting behind one under way; the quit does not leave it to chance.
TEST_F(AppModelTest, AQuitWhileTheSampleIsShownWritesTheUsersOwnLastSave) {
    struct Case {
        const char* name;
        // Brings the model, started over a held disk, to the moment of the quit.
        std::function<void(testing::HeldStore&)> steps;
        std::vector<std::string> apps;
        Date lastTick;
    };
    // Remove the last app while a pass's save is being written, then start the sample at once.
    const auto removeAndShowTheSample = [this](testing::HeldStore& store) {
        store.holdSaves();
        parts.clock.advance(16min);
        pass();  // its save is due after a quarter of an hour
        ASSERT_TRUE(spinUntil([&] { return store.savesWaiting() == 1; }));
        model->remove("shop");
        model->startDemo();
        ASSERT_TRUE(model->isDemo());
    };
    const Case cases[] = {
        {"the last app removed, the sample shown",
         [&removeAndShowTheSample](testing::HeldStore& store) {
             removeAndShowTheSample(store);
             // The save under way ends; the event loop does not turn again before the quit.
             store.release();
         },
         {},
         movedBy(t0, 16min)},
        {"the last app removed, the sample shown and left",
         [this, &removeAndShowTheSample](testing::HeldStore& store) {
             removeAndShowTheSample(store);
             model->leaveDemo();
             store.release();
         },
         {},
         movedBy(t0, 16min)},
        {"an app added as the sample is left, the file not read back yet",
         [this](testing::HeldStore& store) {
             store.holdLoads();
             model->startDemo();
             model->add(appUsingStripe("blog", "Blog"), std::nullopt);
             ASSERT_TRUE(spinUntil([&] { return store.loadsWaiting() == 1; }));
             store.release();
         },
         {"Shop", "Blog"},
         t0},
        {"the last app removed as the sample is left, the file not read back yet",
         [this](testing::HeldStore& store) {
             store.holdLoads();
             model->startDemo();
             model->leaveDemo();
             model->remove("shop");
             ASSERT_TRUE(spinUntil([&] { return store.loadsWaiting() == 1; }));
             store.release();
         },
         {},
         t0},
        {"a pass that ends after the sample is shown",
         [this](testing::HeldStore& store) {
             parts.client->hold();
             const int requests = parts.client->requests();
             parts.clock.advance(1min);
             model->tick(true);
             ASSERT_TRUE(spinUntil([&] { return parts.client->requests() > requests; }));
             const int saved = store.savesEnded();
             model->startDemo();
             ASSERT_TRUE(spinUntil([&] { return store.savesEnded() > saved; })) << "the save as the sample starts";
             parts.client->release();
             ASSERT_TRUE(spinUntil([&] { return !model->reading(); }));
         },
         {"Shop"},
         movedBy(t0, 1min)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        passes = 0;
        parts.clock.set(t0);
        writeState({appUsingStripe("shop", "Shop")});
        auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
        parts.store = store;
        build();
        model->start();
        ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading() && store->savesEnded() >= 1; }))
            << "the first pass saves";

        c.steps(*store);
        model.reset();

        const Saved saved = Store{parts.folders.stateFile(), std::nullopt}.load(t0);
        EXPECT_EQ(namesOf(saved.apps), c.apps);
        EXPECT_EQ(saved.watch.lastTick, c.lastTick);
    }
}

// A pass of the user's apps still running as the sample starts and is left: what it read is in the state read
// back, and an app added as the sample is left joins the user's apps once, under its own name.
TEST_F(AppModelTest, WhatAPassReadAsTheSampleCameAndWentIsInTheStateReadBack) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    model->start();
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); }));

    sampleWhileAPassAsks();
    model->leaveDemo();
    model->add(appUsingStripe("blog", "Blog"), std::nullopt);
    parts.client->release();
    ASSERT_TRUE(spinUntil([&] { return model->stateRead() && !model->isDemo(); }));

    EXPECT_EQ(model->watcher()->state().lastTick, movedBy(t0, 1min)) << "the pass that ran as the sample came";
    EXPECT_EQ(namesOf(model->apps()), (std::vector<std::string>{"Shop", "Blog"}));
    EXPECT_TRUE(spinUntil([&] { return savedNames() == std::vector<std::string>{"Shop", "Blog"}; }));
}

// An app added while the user's saved state is not in yet (leaving the sample data, or at the start): a quit at once
// writes it with its folder when anything of the user's is there to write it with, and else says it may be lost.
TEST_F(AppModelTest, AnAppAddedBeforeTheUsersStateIsBackIsWrittenWithItsFolderOrSaidToBeLost) {
    const fs::path folder = fs::path(parts.folders.settingsFile().toStdString()).parent_path();
    const std::optional<FolderBookmark> blogFolder = bookmarkFolder(folder);
    ASSERT_TRUE(blogFolder.has_value());
    const struct {
        const char* what;
        Options launch;
        // Brings the model, over a held disk, to the add.
        std::function<void(testing::HeldStore&)> before;
        bool kept;
    } cases[] = {
        {"the sample left after the first pass",
         {},
         [this](testing::HeldStore& store) {
             model->start();
             ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); }));
             store.holdLoads();
             model->startDemo();
             model->leaveDemo();
             ASSERT_TRUE(spinUntil([&] { return store.loadsWaiting() == 1; }));
         },
         true},
        {"the sample the program was started with, left",
         launchWith(sample),
         [this](testing::HeldStore& store) {
             model->start();
             ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));
             store.holdLoads();
             model->leaveDemo();
             ASSERT_TRUE(spinUntil([&] { return store.loadsWaiting() == 1; }));
         },
         true},
        {"the saved state not read yet at the start", {}, [](testing::HeldStore&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        passes = 0;
        writeState({appUsingStripe("shop", "Shop")});
        auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
        parts.store = store;
        if (!c.kept) store->holdLoads();
        model = std::make_unique<AppModel>(parts.setup(c.launch));
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        if (c.kept) {
            ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
        }
        c.before(*store);
        ASSERT_FALSE(model->stateRead());

        model->add(appUsingStripe("blog", "Blog"), blogFolder);
        store->release();
        ::testing::internal::CaptureStderr();
        const bool allSaved = model->session().endRun();
        const std::string said = ::testing::internal::GetCapturedStderr();
        model.reset();

        const Saved saved = Store{parts.folders.stateFile(), std::nullopt}.load(t0);
        if (c.kept) {
            EXPECT_TRUE(allSaved);
            EXPECT_EQ(namesOf(saved.apps), (std::vector<std::string>{"Shop", "Blog"}));
            parts.store = nullptr;
            build();
            EXPECT_TRUE(model->code().hasRepo("blog")) << "with the folder picked for it";
        } else {
            EXPECT_FALSE(allSaved) << "the program ends with a failure";
            EXPECT_EQ(namesOf(saved.apps), std::vector<std::string>{"Shop"}) << "the file is not written over";
            EXPECT_NE(said.find("may be lost"), std::string::npos) << said;
        }
        model.reset();
        fs::remove(parts.folders.settingsFile().toStdString());
    }
}

// The display going away ends the process without letting the model go: the run is ended by hand and its work
// saved, and nothing is saved after it.
TEST_F(AppModelTest, EndingTheRunWithoutGoingSavesItsWork) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    model->start();
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); })) << "the first pass saves";
    parts.clock.advance(1min);
    pass();

    EXPECT_TRUE(model->session().endRun());
    Store store{parts.folders.stateFile(), std::nullopt};
    EXPECT_EQ(store.load(t0).watch.lastTick, movedBy(t0, 1min)) << "the quiet pass, saved as the run ended";

    const auto written = fs::last_write_time(parts.folders.stateFile());
    model->remove("shop");
    spinFor(300ms);
    EXPECT_EQ(fs::last_write_time(parts.folders.stateFile()), written) << "nothing is saved after the end";
    EXPECT_EQ(namesOf(store.load(t0).apps), std::vector<std::string>{"Shop"});
}

TEST_F(AppModelTest, NothingIsPassedWithSampleDataOrWithoutApps) {
    build();
    model->tick(true);
    EXPECT_FALSE(model->reading());
    build(launchWith(sample));
    model->start();
    model->tick(true);
    EXPECT_FALSE(model->reading());
    spinFor(200ms);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(parts.client->requests(), 0);
}

TEST_F(AppModelTest, TheFirstPassSavesAndQuietPassesSaveOnlyAfterAQuarterOfAnHour) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    fs::remove(parts.folders.stateFile());

    pass();
    EXPECT_TRUE(spinUntil([&] { return fs::exists(parts.folders.stateFile()); }));
    fs::remove(parts.folders.stateFile());

    parts.clock.advance(899s);
    pass();
    spinFor(300ms);
    EXPECT_FALSE(fs::exists(parts.folders.stateFile())) << "a quiet pass 899 s after the last save";

    parts.clock.advance(2s);
    pass();
    EXPECT_TRUE(spinUntil([&] { return fs::exists(parts.folders.stateFile()); }))
        << "a quiet pass 901 s after the last save";
    EXPECT_EQ(savedNames(), std::vector<std::string>{"Shop"});
}

TEST_F(AppModelTest, SampleDataNeverChangesTheUsersFile) {
    writeState({appUsingStripe("shop", "Shop")});
    const auto file = parts.folders.stateFile();
    const std::string before = fileText(file);
    const auto modified = fs::last_write_time(file);

    build(launchWith(sample));
    model->start();
    ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));
    EXPECT_TRUE(model->isDemo());
    EXPECT_EQ(model->apps().front().id, "demo-brambleton");
    model->tick(true);
    model->checkCatalogue();
    model->remove("demo-brambleton");
    spinFor(500ms);

    EXPECT_EQ(fileText(file), before);
    EXPECT_EQ(fs::last_write_time(file), modified);
}

TEST_F(AppModelTest, LeavingSampleDataBringsBackTheUsersAppsAndStartsWatching) {
    writeState({appUsingStripe("shop", "Shop")});
    build(launchWith(sample));
    model->start();
    ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));
    EXPECT_FALSE(model->watching());

    model->leaveDemo();
    ASSERT_TRUE(spinUntil([&] { return model->stateRead() && !model->isDemo(); }));
    EXPECT_EQ(model->demoNow(), std::nullopt);
    EXPECT_EQ(namesOf(model->apps()), std::vector<std::string>{"Shop"});
    EXPECT_TRUE(model->watching());
    EXPECT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); })) << "the first pass of the user's apps";
}

TEST_F(AppModelTest, LeavingSampleDataReadsTheFileAgainOffTheMainThreadAndWhatIsAskedMeanwhileWaits) {
    writeState({appUsingStripe("shop", "Shop")});
    auto store = std::make_shared<testing::HeldStore>(parts.folders.stateFile());
    parts.store = store;
    build(launchWith(sample));
    model->start();
    ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));

    store->holdLoads();
    model->leaveDemo();
    ASSERT_TRUE(spinUntil([&] { return store->loadsWaiting() == 1; }));
    EXPECT_FALSE(model->stateRead()) << "the window waits for the user's apps";
    model->leaveDemo();
    model->add(appUsingStripe("new", "Shop"), std::nullopt);
    model->tick(true);
    spinFor(50ms);
    EXPECT_EQ(store->loadsWaiting(), 1) << "asking again reads nothing more";
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(store->savesEnded(), 0) << "nothing is written while the file is read";

    store->release();
    ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
    EXPECT_FALSE(model->isDemo());
    EXPECT_EQ(store->loadsEnded(), 2);
    EXPECT_EQ(namesOf(model->apps()), (std::vector<std::string>{"Shop", "Shop 2"}))
        << "the app added meanwhile joins the user's saved ones";
    EXPECT_TRUE(spinUntil([&] { return savedNames() == std::vector<std::string>{"Shop", "Shop 2"}; }));
    EXPECT_TRUE(spinUntil([&] { return passes >= 1; }));
}

TEST_F(AppModelTest, AddingAnAppDuringSampleDataLeavesItFirstAndSavesOnlyTheUsersApps) {
    writeState({appUsingStripe("shop", "Shop")});
    build(launchWith(sample));
    model->start();
    ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));

    model->add(appUsingStripe("blog", "Blog"), std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return model->stateRead() && !model->isDemo(); }));
    EXPECT_EQ(namesOf(model->apps()), (std::vector<std::string>{"Shop", "Blog"}));
    EXPECT_EQ(model->screen(), Screen::appPage("blog"));
    EXPECT_FALSE(model->showWelcome());
    EXPECT_TRUE(model->askBackground());
    EXPECT_TRUE(spinUntil([&] { return savedNames() == std::vector<std::string>{"Shop", "Blog"}; }));
    EXPECT_TRUE(spinUntil([&] { return passes >= 1; })) << "a forced pass for the new app";
}

TEST_F(AppModelTest, RemovingAnAppForgetsItAndLeavesItsPage) {
    writeState({appUsingStripe("shop", "Shop"), appUsingStripe("blog", "Blog")});
    build();
    model->setScreen(Screen::appPage("blog"));
    model->remove("blog");
    EXPECT_EQ(namesOf(model->apps()), std::vector<std::string>{"Shop"});
    EXPECT_EQ(model->screen(), Screen{});
    EXPECT_TRUE(spinUntil([&] { return savedNames() == std::vector<std::string>{"Shop"}; }));
}

TEST_F(AppModelTest, TheScreenNamedAtLaunchOpensAfterTheFirstRefresh) {
    struct Case {
        std::string name;
        Screen expected;
    };
    const Case cases[] = {
        {"app:BRAM", Screen::appPage("demo-brambleton")},
        {"app:", Screen::appPage("demo-brambleton")},
        {"calendar", Screen::of(Screen::Kind::calendar)},
        {"nothing:known", Screen{}},
        {"app:nobody", Screen{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(launchWith(sample, c.name));
        model->start();
        ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));
        EXPECT_EQ(model->screen(), c.expected);
    }
}

TEST_F(AppModelTest, TheOfflineBannerComesWithTheNetworkGoneAndGoesWithItBack) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    parts.client->answer([](const std::string&) { return noNetwork(); });
    pass(true);
    // Nothing was ever read, so nothing was true at any time.
    EXPECT_EQ(model->banner(), (Banner{Banner::Kind::offline, "No connection. Nothing has been read yet."}));

    parts.client->answer(
        [](const std::string&) { return page("<html><body><h1>All Systems Operational</h1></body></html>"); });
    parts.clock.advance(1h);
    pass(true);
    // These tests run without a notification server: with the offline banner down, the banner says so.
    EXPECT_EQ(model->banner(),
              (Banner{Banner::Kind::info, "Notifications can't be shown: no notification service is running."}));

    parts.client->answer([](const std::string&) { return noNetwork(); });
    parts.clock.advance(1h);
    pass(true);
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->kind, Banner::Kind::offline);
    EXPECT_TRUE(model->banner()->text.starts_with("No connection. Showing what was true at "));
}

// Offline, a save that fails is said after the offline sentence, and a save that succeeds again takes it off.
TEST_F(AppModelTest, AFailingSaveIsSaidWhileOffline) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    parts.client->answer([](const std::string&) { return noNetwork(); });
    // The state's folder cannot be made while a plain file has its name.
    const fs::path folder = parts.folders.stateFile().parent_path();
    fs::remove_all(folder);
    std::ofstream(folder) << "a file, not a folder";
    pass(true);
    const std::string failure = "The folder " + folder.string() + " could not be made (Not a directory).";
    ASSERT_TRUE(spinUntil([&] { return bannerTellsOf(failure); }))
        << (model->banner() ? model->banner()->text : "no banner");
    EXPECT_EQ(model->banner(), (Banner{Banner::Kind::offline, "No connection. Nothing has been read yet. " + failure}));

    fs::remove(folder);
    parts.clock.advance(1h);
    pass(true);
    ASSERT_TRUE(spinUntil([&] { return !bannerTellsOf(failure); }));
    EXPECT_EQ(model->banner(), (Banner{Banner::Kind::offline, "No connection. Nothing has been read yet."}));
}

TEST_F(AppModelTest, TheUsersBannerStepsAsideWhileSampleDataIsShownAndComesBackAfter) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    parts.client->answer([](const std::string&) { return noNetwork(); });
    pass(true);
    const Banner offline{Banner::Kind::offline, "No connection. Nothing has been read yet."};
    ASSERT_EQ(model->banner(), offline);

    model->startDemo();
    ASSERT_TRUE(spinUntil([&] { return model->isDemo() && model->view().has_value(); }));
    EXPECT_EQ(model->banner(), std::nullopt) << "the sample is not offline";
    model->tick(true);
    spinFor(50ms);
    EXPECT_EQ(model->banner(), std::nullopt);

    model->leaveDemo();
    ASSERT_TRUE(spinUntil([&] { return model->stateRead() && !model->isDemo(); }));
    EXPECT_EQ(model->banner(), offline) << "the user's apps are still offline";
}

TEST_F(AppModelTest, AFileTheStoreCouldNotReadIsLeftAloneAndTheBannerSaysWhy) {
    writeState({});
    const auto file = parts.folders.stateFile();
    fs::remove(file);
    fs::create_directory(file);  // there, but not a file that can be read
    build();
    model->start();
    ASSERT_TRUE(model->startNotice().has_value());
    EXPECT_NE(model->startNotice()->find("could not be read (Is a directory)"), std::string::npos);
    EXPECT_TRUE(model->showWelcome());

    // An app added now could not be kept: it is refused with the reason.
    model->add(appUsingStripe("shop", "Shop"), std::nullopt);
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->kind, Banner::Kind::info);
    EXPECT_EQ(model->banner()->text, "Shop was not added. " + *model->startNotice());
    EXPECT_TRUE(model->apps().empty());
    spinFor(200ms);
    EXPECT_EQ(passes, 0);
    model.reset();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(fs::is_empty(file));
}

TEST_F(AppModelTest, AWakeIsCaughtUpByTheFirstPassOnline) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    model->start();
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); }));
    ASSERT_NE(parts.sleepWatch, nullptr);

    parts.sleepWatch->sleep(movedBy(t0, 1min));
    parts.clock.advance(2h);
    parts.sleepWatch->wake();
    EXPECT_EQ(model->pendingSleep(), (DateInterval{movedBy(t0, 1min), movedBy(t0, 2h)}));

    parts.client->answer([](const std::string&) { return noNetwork(); });
    ASSERT_TRUE(parts.clock.runNextTimer()) << "the pass 4 s after the wake";
    ASSERT_TRUE(spinUntil([&] { return passes == 2 && !model->reading(); }));
    EXPECT_EQ(model->pendingSleep(), (DateInterval{movedBy(t0, 1min), movedBy(t0, 2h)})) << "still offline";
    EXPECT_EQ(model->banner()->kind, Banner::Kind::offline);

    // The network is back by the next pass of the schedule, once the sources are due again.
    parts.client->answer(
        [](const std::string&) { return page("<html><body><h1>All Systems Operational</h1></body></html>"); });
    parts.clock.advance(1h);
    ASSERT_TRUE(parts.clock.runNextTimer()) << "the next pass of the schedule";
    ASSERT_TRUE(spinUntil([&] { return passes == 3 && !model->reading(); }));
    EXPECT_EQ(model->pendingSleep(), std::nullopt);
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->kind, Banner::Kind::wake);
    EXPECT_EQ(model->banner()->text, "Your computer slept for 1 h 59 min. Caught up: nothing new needs you.");
    EXPECT_FALSE(parts.clock.runNextTimer()) << "no further pass of the wake schedule";
}

TEST_F(AppModelTest, AWakeWhosePassesReadNothingStaysToCatchUpUntilOneReads) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    model->start();
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); }));

    // Every page answers with an error after the wake: online, nothing read.
    ASSERT_NO_FATAL_FAILURE(sleepTwoHoursAndPassAtTheWake());
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->text, "Your computer slept for 1 h 59 min. Nothing could be read since.");
    EXPECT_EQ(model->pendingSleep(), (DateInterval{movedBy(t0, 1min), movedBy(t0, 2h)})) << "not caught up";

    // Read Everything Now, with the pages answering again.
    parts.client->answer(
        [](const std::string&) { return page("<html><body><h1>All Systems Operational</h1></body></html>"); });
    pass(true);
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->text, "Your computer slept for 1 h 59 min. Caught up: nothing new needs you.");
    EXPECT_EQ(model->pendingSleep(), std::nullopt);
}

// A wake's "Caught up" speaks of the sleep it caught up: it comes down as the computer sleeps again, or wakes from a
// sleep it never said it began, so the hours of the next sleep are never called caught up before a pass read them.
void AppModelTest::caughtUpThenAsleepAgain(bool toldOfTheSleep) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    model->start();
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); }));
    parts.client->answer(
        [](const std::string&) { return page("<html><body><h1>All Systems Operational</h1></body></html>"); });
    ASSERT_NO_FATAL_FAILURE(sleepTwoHoursAndPassAtTheWake());
    ASSERT_TRUE(bannerTellsOf("Caught up"));

    // Asleep again for three hours; awake, the wake not caught up yet.
    if (toldOfTheSleep) parts.sleepWatch->sleep(parts.clock.now->load());
    parts.clock.advance(3h);
    if (toldOfTheSleep) {
        EXPECT_FALSE(model->banner().has_value()) << model->banner()->text;
    }
    parts.sleepWatch->wake();
    EXPECT_FALSE(bannerTellsOf("Caught up")) << model->banner()->text;
}

TEST_F(AppModelTest, TheCaughtUpBannerOfOneSleepIsGoneAsTheNextBegins) { caughtUpThenAsleepAgain(true); }

TEST_F(AppModelTest, TheCaughtUpBannerOfOneSleepIsGoneOnceAWakeIsNoticedWithoutItsSleep) {
    caughtUpThenAsleepAgain(false);
}

// Vercel's hosted status page: its summary, calm or with an incident on its functions from 10:20, and its history
// feed, which lists nothing yet.
constexpr const char* vercelSummaryURL = "https://www.vercel-status.com/api/v2/summary.json";
std::string vercelSummary(bool incident) {
    const std::string component =
        std::string(R"({"id":"4y1rkc63k9s6","name":"Functions","status":")") +
        (incident ? "degraded_performance" : "operational") +
        R"(","created_at":"2020-04-14T18:31:02.316Z","updated_at":"2026-12-14T10:20:11.502Z","position":3,)"
        R"("description":null,"showcase":true,"start_date":null,"group_id":null,"page_id":"lvglq8h0mdyh",)"
        R"("group":false,"only_show_if_degraded":false})";
    const std::string incidents =
        !incident ? std::string()
                  : std::string(R"({"id":"zfb4dn0g7q2v","name":"Slow function cold starts","status":"investigating",)"
                                R"("created_at":"2026-12-14T10:20:11.502Z","updated_at":"2026-12-14T10:20:11.502Z",)"
                                R"("monitoring_at":null,"resolved_at":null,"impact":"minor","shortlink":)"
                                R"("https://stspg.io/vc-zfb4","started_at":"2026-12-14T10:20:11.502Z","page_id":)"
                                R"("lvglq8h0mdyh","incident_updates":[{"id":"7h3k2w9x1m4p","status":"investigating",)"
                                R"("body":"We are investigating slower cold starts of functions.","incident_id":)"
                                R"("zfb4dn0g7q2v","created_at":"2026-12-14T10:20:11.502Z","updated_at":)"
                                R"("2026-12-14T10:20:11.502Z","display_at":"2026-12-14T10:20:11.502Z",)"
                                R"("affected_components":null,"deliver_notifications":true,"custom_tweet":null,)"
                                R"("tweet_id":null}],"components":[)") +
                        component + "]}";
    return std::string(R"({"page":{"id":"lvglq8h0mdyh","name":"Vercel","url":"https://www.vercel-status.com",)"
                       R"("time_zone":"Etc/UTC","updated_at":"2026-12-14T10:20:11.502Z"},"components":[)") +
           component + R"(],"incidents":[)" + incidents +
           R"(],"scheduled_maintenances":[],"status":{"indicator":")" + (incident ? "minor" : "none") +
           R"(","description":")" + (incident ? "Minor Service Outage" : "All Systems Operational") + R"("}})";
}
const std::string vercelHistory =
    R"(<?xml version="1.0" encoding="UTF-8"?><feed xml:lang="en-US" xmlns="http://www.w3.org/2005/Atom">)"
    R"(<id>tag:www.vercel-status.com,2005:/history</id><link rel="alternate" type="text/html" )"
    R"(href="https://www.vercel-status.com"/><title>Vercel Status - Incident History</title>)"
    R"(<updated>2026-12-14T09:00:00Z</updated><author><name>Vercel</name></author></feed>)";

void AppModelTest::answerAsVercel() {
    parts.client->answer([incident = vercelIncident](const std::string& url) {
        return page(url == vercelSummaryURL ? vercelSummary(*incident) : vercelHistory);
    });
}

TEST_F(AppModelTest, AfterAWakeTheCaughtUpBannerGoesOnceSomethingNewNeedsTheUser) {
    watchOnVercel();

    ASSERT_NO_FATAL_FAILURE(sleepTwoHoursAndPassAtTheWake());
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->text, "Your computer slept for 1 h 59 min. Caught up: nothing new needs you.");

    // A quiet pass leaves it up.
    parts.clock.advance(10min);
    pass(true);
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->kind, Banner::Kind::wake);

    // Then Vercel's functions slow down.
    *vercelIncident = true;
    parts.clock.advance(10min);
    pass(true);
    ASSERT_FALSE(model->needs().empty()) << "the incident needs the user";
    EXPECT_FALSE(bannerTellsOf("nothing new needs you")) << model->banner()->text;
}

TEST_F(AppModelTest, WhatTheSavedStateHoldsAsReadIsSaidAsSoonAsItIsLoadedBeforeAnyRefresh) {
    watchOnVercel();
    model.reset();

    // Started again half an hour later. Until its first refresh ends (it reads the apps' code first), what the
    // screens read comes from the state the file held.
    parts.clock.advance(30min);
    build();
    ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); })) << "without a refresh";
    const WatchedApp& app = model->apps().front();
    const auto known = ScreenReads::knowledge(model->view(), app);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(known->of(ServiceRef::vendor("vercel")), Known::notCheckedSince);
    EXPECT_TRUE(model->note(app).starts_with("Not checked since ")) << model->note(app);
    const auto title = ScreenReads::nothingChecked(model->view(), model->apps(), model->calendar());
    ASSERT_TRUE(title.has_value());
    EXPECT_TRUE(title->starts_with("Not checked since ")) << *title;
    const auto releases = ScreenReads::releaseSources(model->view(), model->apps());
    ASSERT_TRUE(releases.has_value());
    EXPECT_EQ(releases->sources, releases->read + releases->readBefore + releases->failing) << "none unread yet";
}

TEST_F(AppModelTest, RightAfterAWakeBeforeTheSleepIsNoticedWhatWasReadBeforeItIsReadAsOfNow) {
    watchOnVercel();
    const WatchedApp& app = model->apps().front();
    ASSERT_EQ(ScreenReads::knowledge(model->view(), app)->of(ServiceRef::vendor("vercel")), Known::checked);
    ASSERT_EQ(model->note(app), "Normal");

    // The computer slept for two days; it has woken, and the sleep is not noticed yet: no pass, no refresh.
    parts.clock.advance(48h);
    const auto known = ScreenReads::knowledge(model->view(), app);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(known->of(ServiceRef::vendor("vercel")), Known::notCheckedSince);
    EXPECT_TRUE(model->note(app).starts_with("Not checked since ")) << model->note(app);
    const auto days = model->strip(app, 3);
    ASSERT_EQ(days.size(), 3U);
    EXPECT_NE(days[1].state, DayState::normal) << days[1].label;
    EXPECT_NE(days[2].state, DayState::normal) << days[2].label;
    const auto title = ScreenReads::nothingChecked(model->view(), model->apps(), model->calendar());
    EXPECT_TRUE(title && title->starts_with("Not checked since ")) << title.value_or("(none)");
}

TEST_F(AppModelTest, RightAfterAWakeBeforeTheSleepIsNoticedAPageLeftOpenIsToldOnceToReadAgain) {
    watchOnVercel();
    const WatchedApp app = model->apps().front();
    spinFor(50ms);
    int told = 0;
    QObject::connect(model.get(), &AppModel::overviewChanged, [&] { ++told; });

    // The computer slept for two days and has woken; no pass, no refresh, the sleep not noticed, and no screen reads
    // anything until it is told to: the model looks at the clock.
    parts.clock.advance(48h);
    parts.clock.runRepeating();
    ASSERT_TRUE(spinUntil([&] { return told == 1; })) << "the pages left open are told";
    const auto known = ScreenReads::knowledge(model->view(), app);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(known->of(ServiceRef::vendor("vercel")), Known::notCheckedSince) << "not \"Normal.\" on its page";

    // Told once: a look at the clock a second later finds nothing more to tell.
    parts.clock.advance(1s);
    parts.clock.runRepeating();
    spinFor(50ms);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(passes, 1);
}

// The "Caught up" of one sleep speaks of what was read then: once a later sleep that no one told of has taken the
// reads past their sources' intervals it comes down, whatever first sees it, before the wake is noticed.
void AppModelTest::caughtUpThenReadsLapse(const std::function<void()>& see) {
    watchOnVercel();
    ASSERT_NO_FATAL_FAILURE(sleepTwoHoursAndPassAtTheWake());
    ASSERT_TRUE(bannerTellsOf("Caught up")) << model->banner().value_or(Banner{}).text;

    // Twelve minutes on, the overview is read again, and Vercel's page (asked every five) is still read.
    parts.clock.advance(12min);
    see();
    EXPECT_TRUE(bannerTellsOf("Caught up"));

    parts.clock.advance(48h);
    see();
    EXPECT_FALSE(model->banner().has_value()) << model->banner()->text;
    EXPECT_EQ(model->pendingSleep(), std::nullopt) << "the sleep is not noticed yet";
}

TEST_F(AppModelTest, TheCaughtUpBannerGoesAsTheModelsLookAtTheClockFindsItsReadsLapsed) {
    caughtUpThenReadsLapse([this] { parts.clock.runRepeating(); });
}

TEST_F(AppModelTest, TheCaughtUpBannerGoesAsAScreenReadsWhatLapsedSinceItsCatchUp) {
    caughtUpThenReadsLapse([this] { (void)model->note(model->apps().front()); });
}

// The wake banner after a pass that caught up a two hours' sleep, with Vercel's incident (from 10:20, needing the user
// this week, never notified) open or not at the last pass before it and at the wake: what the catch-up found needing
// the user is counted, notified or not.
void AppModelTest::caughtUpWithVercel(bool incidentBefore, bool incidentAtTheWake, const std::string& said) {
    *vercelIncident = incidentBefore;
    watchOnVercel();
    parts.clock.advance(30min);
    pass(true);
    ASSERT_EQ(model->needs().empty(), !incidentBefore);

    *vercelIncident = incidentAtTheWake;
    parts.sleepWatch->sleep(parts.clock.now->load());
    parts.clock.advance(2h);
    parts.sleepWatch->wake();
    ASSERT_TRUE(parts.clock.runNextTimer()) << "the pass 4 s after the wake";
    ASSERT_TRUE(spinUntil([&] { return passes == 3 && !model->reading(); }));
    ASSERT_EQ(model->needs().empty(), !incidentAtTheWake);
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->text, "Your computer slept for 2 h 0 min. Caught up: " + said);
}

TEST_F(AppModelTest, TheCaughtUpBannerSaysNothingNewWhenTheCatchUpFoundNothing) {
    caughtUpWithVercel(false, false, "nothing new needs you.");
}

TEST_F(AppModelTest, TheCaughtUpBannerCountsAnIncidentTheCatchUpFoundThoughNotNotified) {
    caughtUpWithVercel(false, true, "one new thing needs you.");
}

TEST_F(AppModelTest, TheCaughtUpBannerDoesNotCountAnIncidentThatNeededTheUserBeforeTheSleep) {
    caughtUpWithVercel(true, true, "nothing new needs you.");
}

TEST_F(AppModelTest, AWakeWhoseEveryAnswerIsAChallengePageCatchesNothingUpAndMovesNoLastRead) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    parts.client->answer(
        [](const std::string&) { return page("<html><body><h1>All Systems Operational</h1></body></html>"); });
    model->start();
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); }));
    ASSERT_EQ(model->view()->lastRead, t0);

    // After the wake a bot shield answers every page with its challenge, status 200.
    parts.client->answer([](const std::string&) {
        return page("<!DOCTYPE html><html lang=\"en-US\"><head><title>Just a moment...</title></head><body>"
                    "<h1>status.stripe.com</h1><h2>Checking if the site connection is secure</h2><noscript>Enable "
                    "JavaScript and cookies to continue</noscript><script>window._cf_chl_opt={cvId:'3'};</script>"
                    "</body></html>");
    });
    ASSERT_NO_FATAL_FAILURE(sleepTwoHoursAndPassAtTheWake());
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->text, "Your computer slept for 1 h 59 min. Nothing could be read since.");
    EXPECT_EQ(model->pendingSleep(), (DateInterval{movedBy(t0, 1min), movedBy(t0, 2h)})) << "not caught up";
    // The footer's and the tray's last read stay at the last answer that read.
    EXPECT_EQ(model->view()->lastRead, t0);
}

TEST_F(AppModelTest, RightAfterAWakeNothingIsSaidToHaveBeenReadWhileAsleepBeforeThePassAfterItEnds) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    parts.client->answer(
        [](const std::string&) { return page("<html><body><h1>All Systems Operational</h1></body></html>"); });
    model->start();
    ASSERT_TRUE(spinUntil([&] { return passes == 1 && !model->reading(); }));
    const auto stripe = [&]() -> std::optional<ServiceKnown> {
        const AppKnowledge* known = model->view() ? Knowledge::find(model->view()->knowledge, "Shop") : nullptr;
        const ServiceKnown* found = known != nullptr ? known->find(ServiceRef::vendor("stripe")) : nullptr;
        return found != nullptr ? std::optional(*found) : std::nullopt;
    };
    ASSERT_EQ(stripe()->known, Known::checked);

    // Asleep from a minute after the pass for five minutes, while Stripe's page (asked every ten) was not yet due;
    // the pass after the wake would wait on the network.
    parts.client->hold();
    parts.sleepWatch->sleep(movedBy(t0, 1min));
    parts.clock.advance(6min);
    parts.sleepWatch->wake();
    ASSERT_TRUE(spinUntil([&] { return stripe()->known != Known::checked; })) << "the screens are told at the wake";
    EXPECT_EQ(passes, 1) << "before any pass after it";
    EXPECT_EQ(stripe()->lastRead(), movedBy(t0, 1min)) << "read up to when the sleep began";
    parts.client->release();
}

TEST_F(AppModelTest, StartingWithAppsWatchesAndAsksTheBackgroundQuestionOnce) {
    struct Case {
        const char* name;
        std::vector<WatchedApp> apps;
        Options options;
        bool welcome;
        bool ask;
    };
    const Case cases[] = {
        {"first launch", {}, {}, true, false},
        {"apps", {appUsingStripe("shop", "Shop")}, {}, false, true},
        {"apps with the welcome option", {appUsingStripe("shop", "Shop")}, launchWith(welcome), true, true},
        {"sample data", {appUsingStripe("shop", "Shop")}, launchWith(sample), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeState(c.apps);
        build(c.options);
        model->start();
        EXPECT_EQ(model->showWelcome(), c.welcome);
        EXPECT_EQ(model->askBackground(), c.ask);
        EXPECT_EQ(model->watching(), !c.options.demo);
        spinFor(100ms);
        model.reset();
    }
}

TEST_F(AppModelTest, TheLaunchStateOptionShowsItsFixedBanner) {
    build(launchWith(state, "offline"));
    model->start();
    ASSERT_TRUE(model->banner().has_value());
    EXPECT_EQ(model->banner()->text,
              "No connection. Showing what was true at 14:52. Nothing here turns amber because of it.");
    build(launchWith(state, "sideways"));
    model->start();
    EXPECT_EQ(model->banner(), std::nullopt);
}

TEST_F(AppModelTest, TheBackgroundHoldIsHeldWhileEveryWindowIsHidden) {
    writeState({appUsingStripe("shop", "Shop")});
    build();
    model->setWindowsShown(false);
    EXPECT_FALSE(model->backgroundHold().held()) << "nothing is held before watching starts";
    model->setWindowsShown(true);
    model->start();
    EXPECT_FALSE(model->backgroundHold().held());
    model->setWindowsShown(false);
    EXPECT_TRUE(model->backgroundHold().held());
    EXPECT_EQ(model->backgroundHold().reason(), QStringLiteral("Watching the services your apps use"));
    model->setWindowsShown(true);
    EXPECT_FALSE(model->backgroundHold().held());
}

TEST_F(AppModelTest, NotificationsOpenTheirItemOrOnlyTheWindow) {
    build(launchWith(sample));
    int shown = 0;
    QObject::connect(model.get(), &AppModel::showMainWindowRequested, [&] { ++shown; });
    model->start();
    ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));
    const auto needs = model->needs();
    ASSERT_FALSE(needs.empty());

    model->openNotification("incident:Gone:abc");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(model->screen(), Screen{});

    model->openNotification(needs.front().id);
    EXPECT_EQ(shown, 2);
    EXPECT_NE(model->screen(), Screen{});
}

TEST_F(AppModelTest, AnItemNoNotificationServerTookIsHandedOutAgainOnceOneDoes) {
    testing::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    // Shop runs on Node 18, whose end of life has passed: an act-now deadline in every pass, with no network.
    Saved saved;
    saved.apps = {appUsingStripe("shop", "Shop")};
    saved.apps.front().stack.runtimes = {RuntimeUse{"nodejs", "18", ".nvmrc", std::nullopt}};
    saved.watch.lifecycles["nodejs"] = {Lifecycle{"18", "2022-04-19", "2025-04-30", "2022-10-25"}};
    ASSERT_FALSE(Store(parts.folders.stateFile(), std::nullopt).save(saved));
    auto setup = parts.setup();
    setup.notificationBus = bus.connect(QStringLiteral("model"));
    model = std::make_unique<AppModel>(std::move(setup));
    QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
    ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
    model->defaults().setQuietHours(false);
    const auto notified = [this] { return model->watcher()->state().notified; };

    pass();
    ASSERT_FALSE(model->notifier().available());
    EXPECT_EQ(notified(), std::set<std::string>{}) << "nobody was shown the deadline";
    EXPECT_EQ(model->lastSave(), t0) << "the first pass saves";

    parts.clock.advance(1min);
    pass();
    EXPECT_EQ(notified(), std::set<std::string>{});
    EXPECT_EQ(model->lastSave(), t0) << "nothing shown, so nothing new to save";

    testing::FakeNotificationServer server(bus.connect(QStringLiteral("server")));
    ASSERT_TRUE(server.registered());
    ASSERT_TRUE(spinUntil([&] { return model->notifier().available(); }));
    parts.clock.advance(1min);
    pass();
    ASSERT_TRUE(spinUntil([&] { return !server.received().empty(); }));
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_TRUE(server.received().front().summary.contains(QStringLiteral("Node")));
    EXPECT_EQ(notified().size(), 1u);
    EXPECT_EQ(model->lastSave(), movedBy(t0, 2min));

    parts.clock.advance(1min);
    pass();
    spinFor(200ms);
    EXPECT_EQ(server.received().size(), 1u) << "handed out once";
    model.reset();  // while its bus is still there
}

// Shop runs on Node 18, whose end of life has passed: an act-now deadline in every pass, with no network.
void saveShopOnAnEndedNode(const fs::path& stateFile) {
    Saved saved;
    saved.apps = {appUsingStripe("shop", "Shop")};
    saved.apps.front().stack.runtimes = {RuntimeUse{"nodejs", "18", ".nvmrc", std::nullopt}};
    saved.watch.lifecycles["nodejs"] = {Lifecycle{"18", "2022-04-19", "2025-04-30", "2022-10-25"}};
    ASSERT_FALSE(Store(stateFile, std::nullopt).save(saved));
}

TEST_F(AppModelTest, ANotificationTheServerFailsIsHandedOutAgainByTheNextPass) {
    for (const char* error : {"org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.AccessDenied",
                              "org.freedesktop.DBus.Error.Failed"}) {
        SCOPED_TRACE(error);
        testing::PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        testing::FakeNotificationServer server(bus.connect(QStringLiteral("server")));
        ASSERT_TRUE(server.registered());
        fs::remove(parts.folders.stateFile());
        saveShopOnAnEndedNode(parts.folders.stateFile());
        auto setup = parts.setup();
        setup.notificationBus = bus.connect(QStringLiteral("model"));
        model = std::make_unique<AppModel>(std::move(setup));
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        model->defaults().setQuietHours(false);
        ASSERT_TRUE(spinUntil([&] { return model->notifier().available() && model->stateRead(); }));
        const auto notified = [this] { return model->watcher()->state().notified; };

        server.failNotify(QString::fromUtf8(error));
        pass();
        ASSERT_TRUE(spinUntil([&] { return server.received().size() == 1; }));
        EXPECT_TRUE(spinUntil([&] { return notified().empty(); })) << "the failure came after the pass posted it";

        server.failNotify(std::nullopt);
        ASSERT_TRUE(spinUntil([&] { return model->notifier().available(); }));
        parts.clock.advance(1min);
        pass();
        ASSERT_TRUE(spinUntil([&] { return server.received().size() == 2; })) << "offered again";
        spinFor(100ms);
        EXPECT_EQ(notified().size(), 1u);
        EXPECT_EQ(server.received()[1].summary, server.received()[0].summary);
        model.reset();  // while its bus is still there
    }
}

// What a pass picked to notify, and what the server failed to show, while the sample data took the user's place,
// reached nobody: it is notified once the user's own apps are back, after a quit or on leaving the sample.
TEST_F(AppModelTest, WhatReachedNobodyWhileTheSampleShowedIsNotifiedOnceTheUsersAppsAreBack) {
    testing::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    std::optional<testing::FakeNotificationServer> server;
    // Started again from the file, up to its first pass.
    const auto startProgram = [&] {
        model.reset();
        auto setup = parts.setup();
        setup.notificationBus = bus.connect(QStringLiteral("model"));
        model = std::make_unique<AppModel>(std::move(setup));
        QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
        model->defaults().setQuietHours(false);
        const int before = passes;
        model->start();
        ASSERT_TRUE(spinUntil([&] { return passes > before && !model->reading(); })) << "the first pass";
    };
    const auto sampleAsAPassEnds = [&] {
        sampleWhileAPassAsks();
        if (HasFatalFailure()) return;
        parts.client->release();
        ASSERT_TRUE(spinUntil([&] { return !model->reading(); }));
        EXPECT_TRUE(server->received().empty()) << "nothing posted from the pass put aside";
    };
    const auto sampleAsTheServerFails = [&] {
        server->failNotify(QStringLiteral("org.freedesktop.DBus.Error.Failed"));
        const auto sampleNow = QObject::connect(model.get(), &AppModel::passEnded, [this] { model->startDemo(); });
        parts.clock.advance(1min);
        pass(true);
        QObject::disconnect(sampleNow);
        ASSERT_TRUE(spinUntil([&] { return server->received().size() == 1; }));
        spinFor(100ms);  // its failure comes back while the sample shows
        server->failNotify(std::nullopt);
    };
    const auto quit = [&] {
        parts.clock.advance(1min);
        startProgram();
    };
    const auto leave = [&] {
        model->leaveDemo();
        ASSERT_TRUE(spinUntil([&] { return model->stateRead() && !model->isDemo(); }));
        parts.clock.advance(1min);
        pass(true);
    };
    const struct {
        const char* what;
        std::function<void()> sample;
        std::function<void()> back;
    } cases[] = {
        {"a pass that ends after the sample started, then a quit", sampleAsAPassEnds, quit},
        {"a pass that ends after the sample started, then the sample left", sampleAsAPassEnds, leave},
        {"a notification failed while the sample shows, then a quit", sampleAsTheServerFails, quit},
        {"a notification failed while the sample shows, then the sample left", sampleAsTheServerFails, leave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model.reset();
        server.reset();
        fs::remove(parts.folders.stateFile());
        saveShopOnAnEndedNode(parts.folders.stateFile());
        // The first pass meets no notification server: nobody is shown the deadline, and nothing is marked.
        startProgram();
        ASSERT_TRUE(model->watcher()->state().notified.empty());
        server.emplace(bus.connect(QStringLiteral("server")));
        ASSERT_TRUE(server->registered());
        ASSERT_TRUE(spinUntil([&] { return model->notifier().available(); }));

        c.sample();
        const std::size_t before = server->received().size();
        c.back();
        ASSERT_TRUE(spinUntil([&] { return server->received().size() > before; }))
            << "Node 18's end of life is notified";
        EXPECT_TRUE(server->received().back().summary.contains(QStringLiteral("Node")));
    }
    model.reset();  // while its bus is still there
}

TEST_F(AppModelTest, TheBannerSaysWhileNoNotificationServerAnswers) {
    testing::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    saveShopOnAnEndedNode(parts.folders.stateFile());
    auto setup = parts.setup();
    setup.notificationBus = bus.connect(QStringLiteral("model"));
    model = std::make_unique<AppModel>(std::move(setup));
    QObject::connect(model.get(), &AppModel::passEnded, [this](const TickReport&) { ++passes; });
    ASSERT_TRUE(spinUntil([&] { return model->stateRead(); }));
    const Banner sentence{Banner::Kind::info, "Notifications can't be shown: no notification service is running."};

    pass();
    ASSERT_TRUE(model->notifier().missing());
    EXPECT_EQ(model->banner(), sentence);
    EXPECT_TRUE(model->notificationsMissing());

    {
        testing::FakeNotificationServer server(bus.connect(QStringLiteral("server")));
        ASSERT_TRUE(server.registered());
        EXPECT_TRUE(spinUntil([&] { return !model->banner().has_value(); })) << "gone as soon as a server answers";
        EXPECT_FALSE(model->notificationsMissing());
    }
    EXPECT_TRUE(spinUntil([&] { return model->banner() == sentence; })) << "back when the server goes away";

    model->startDemo();
    EXPECT_FALSE(model->notificationsMissing()) << "the sample data set notifies nobody";
    model.reset();
}

// A model on the computer that always answers with the same plain sentence.
class PlainModel final : public OnDeviceModel {
public:
    bool isAvailable() const override { return true; }

protected:
    class Session final : public OnDeviceModel::Session {
    public:
        std::optional<std::string> respond(const std::string&) override { return "The old call is gone."; }
    };
    std::unique_ptr<OnDeviceModel::Session> newSession(std::string_view) const override {
        return std::make_unique<Session>();
    }
};

TEST_F(AppModelTest, SummariesAreKeptByGroupAndNeverAskedWithoutAModel) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "available" : "unavailable");
        auto setup = parts.setup(launchWith(sample));
        if (available) setup.onDevice = std::make_shared<PlainModel>();
        model = std::make_unique<AppModel>(std::move(setup));
        model->start();
        ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));
        const auto groups = model->groups();
        const auto quoted = std::find_if(groups.begin(), groups.end(),
                                         [](const ChangeGroup& group) { return !group.lead().quotes.empty(); });
        ASSERT_NE(quoted, groups.end());
        model->summarise(*quoted);
        if (available) {
            EXPECT_TRUE(spinUntil([&] { return model->summary(*quoted).has_value(); }));
            EXPECT_EQ(model->summary(*quoted), "The old call is gone.");
        } else {
            spinFor(200ms);
            EXPECT_TRUE(model->summaries().empty());
        }
    }
}

TEST_F(AppModelTest, TheReportViewCoversThirtyDaysAndLeavesTheScreensOverviewAlone) {
    build(launchWith(sample));
    model->start();
    ASSERT_TRUE(spinUntil([&] { return model->view().has_value(); }));
    std::optional<Overview> report;
    model->reportView([&](std::optional<Overview> overview) { report = std::move(overview); });
    ASSERT_TRUE(spinUntil([&] { return report.has_value(); }));
    EXPECT_GE(report->incidents.size(), model->view()->incidents.size());
    EXPECT_FALSE(report->incidents.empty());
    EXPECT_EQ(model->range(), 8);
}

}  // namespace
}  // namespace quillmere
