#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include "app/model/watch_session.hpp"
#include "core/watch/state/store.hpp"
#include "support/event_loop.hpp"
#include "support/model_setup.hpp"

namespace quillmere {
namespace {

using testing::spinUntil;

const Date t0 = *civilDate(2026, 12, 14, 10, 0);

// A keyring whose every answer waits until the test lets it go, noting whether the main thread ever asked. The
// wait ends on its own after a while, so that a start that waits on it fails instead of hanging.
class HeldKeyring final : public SecretStore {
public:
    bool save(const std::string& account, const std::string& secret) override {
        const std::lock_guard guard(lock_);
        secrets_[account] = secret;
        return true;
    }
    bool remove(const std::string& account) override {
        const std::lock_guard guard(lock_);
        secrets_.erase(account);
        return true;
    }
    bool has(const std::string& account) const override {
        std::unique_lock guard = held();
        return secrets_.contains(account);
    }
    std::optional<std::vector<std::string>> accounts() const override {
        std::unique_lock guard = held();
        std::vector<std::string> found;
        for (const auto& [account, secret] : secrets_) found.push_back(account);
        return found;
    }

    void release() {
        {
            const std::lock_guard guard(lock_);
            open_ = true;
        }
        released_.notify_all();
    }
    bool askedOnMainThread() const { return askedOnMainThread_; }

protected:
    SecretRead lookup(const std::string& account, bool) const override {
        std::unique_lock guard = held();
        const auto found = secrets_.find(account);
        if (found == secrets_.end()) return {SecretRead::Kind::none, {}};
        return {SecretRead::Kind::found, found->second};
    }

private:
    std::unique_lock<std::mutex> held() const {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) askedOnMainThread_ = true;
        std::unique_lock guard(lock_);
        released_.wait_for(guard, std::chrono::seconds(20), [&] { return open_; });
        return guard;
    }

    mutable std::mutex lock_;
    mutable std::condition_variable released_;
    mutable std::atomic<bool> askedOnMainThread_ = false;
    bool open_ = false;
    std::map<std::string, std::string> secrets_;
};

WatchedApp appNamed(std::string id, std::string name) {
    WatchedApp app;
    app.id = std::move(id);
    app.name = std::move(name);
    UsedService used;
    used.service = ServiceRef::vendor("stripe");
    app.stack.services.push_back(used);
    return app;
}

// A session on its own, with a navigation, a record of the changes it tells and readings that only take note.
class WatchSessionTest : public ::testing::Test {
protected:
    testing::ModelParts parts;
    Navigation navigation{[] {}};
    ModelChanges told;
    std::vector<std::string> steps;
    std::unique_ptr<WatchSession> session;
    // The keyring the session gets, when not the setup's own.
    std::shared_ptr<SecretStore> secrets;

    void SetUp() override { parts.clock.set(t0); }

    void writeState(std::vector<WatchedApp> apps) {
        Saved saved;
        saved.apps = std::move(apps);
        const Store store{parts.folders.stateFile(), std::nullopt};
        ASSERT_FALSE(store.save(saved));
    }

    void build(Options options = {}) {
        AppModelSetup setup = parts.setup(std::move(options));
        if (secrets) setup.secrets = secrets;
        session = std::make_unique<WatchSession>(std::move(setup), navigation,
                                                 [this](ModelChanges changes) { told |= changes; });
        PassReadings readings;
        readings.refresh = [this](std::function<void()> done) {
            steps.push_back("refresh");
            if (done) done();
        };
        readings.passRan = [this](Date at) { steps.push_back(at == t0 ? "ran at the clock's moment" : "ran"); };
        QObject::connect(session.get(), &WatchSession::passEnded, [this](const TickReport&) { steps.push_back("ended"); });
        session->setReadings(std::move(readings));
        ASSERT_TRUE(spinUntil([&] { return session->stateRead(); }));
    }
};

TEST_F(WatchSessionTest, APassTellsTheReadingsItRanAndRefreshesThemBeforeItEnds) {
    writeState({appNamed("shop", "Shop")});
    build();
    bool done = false;
    session->tick(false, [&] { done = true; });
    EXPECT_TRUE(session->reading());
    ASSERT_TRUE(spinUntil([&] { return done; }));

    EXPECT_EQ(steps, (std::vector<std::string>{"ran at the clock's moment", "refresh", "ended"}));
    EXPECT_FALSE(session->reading());
}

TEST_F(WatchSessionTest, APassWithNothingToWatchEndsAtOnceWithoutTouchingTheReadings) {
    struct Case {
        const char* name;
        bool sample;
    };
    for (const Case c : {Case{"no apps", false}, Case{"sample data", true}}) {
        SCOPED_TRACE(c.name);
        steps.clear();
        build();
        if (c.sample) session->startDemo();
        steps.clear();
        told = {};
        bool done = false;
        session->tick(true, [&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_FALSE(session->reading());
        EXPECT_EQ(told, ModelChanges()) << "nothing changed, so nothing is told";
        EXPECT_TRUE(steps.empty());
        session.reset();
    }
}

TEST_F(WatchSessionTest, TheSampleSwapReplacesTheEngineAndTheAppsAndComesBackToTheUsersFile) {
    writeState({appNamed("shop", "Shop")});
    build();
    const auto usersEngine = session->watcher();
    navigation.setShowWelcome(true);

    session->startDemo();
    EXPECT_TRUE(session->isDemo());
    EXPECT_NE(session->watcher(), usersEngine);
    EXPECT_EQ(session->apps().front().id, "demo-brambleton");
    ASSERT_TRUE(session->demoNow().has_value());
    EXPECT_EQ(session->moment(), *session->demoNow()) << "the screens show the sample's moment";
    EXPECT_FALSE(navigation.showWelcome());
    EXPECT_EQ(told, ModelChange::apps | ModelChange::overview);
    ASSERT_TRUE(spinUntil([&] { return !steps.empty(); }));
    EXPECT_EQ(steps, std::vector<std::string>{"refresh"}) << "the sample's overview is built on the next turn";

    session->leaveDemo();
    ASSERT_TRUE(spinUntil([&] { return session->stateRead() && !session->isDemo(); }));
    EXPECT_EQ(session->demoNow(), std::nullopt);
    EXPECT_TRUE(session->demoObservations().empty());
    ASSERT_EQ(session->apps().size(), 1U);
    EXPECT_EQ(session->apps().front().name, "Shop");
    EXPECT_EQ(session->moment(), t0);
}

TEST_F(WatchSessionTest, APassThatEndsAfterSampleDataStartedShowsAndPostsNothing) {
    writeState({appNamed("shop", "Shop")});
    build();
    parts.client->hold();
    bool done = false;
    session->tick(true, [&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return parts.client->requests() > 0; }));

    session->startDemo();
    ASSERT_TRUE(spinUntil([&] { return !steps.empty(); })) << "the sample's own refresh";
    steps.clear();
    const auto banner = navigation.banner();
    const auto sample = session->watcher();
    parts.client->release();
    ASSERT_TRUE(spinUntil([&] { return done; }));

    EXPECT_TRUE(steps.empty()) << "no pass moment, refresh or end from the replaced engine";
    EXPECT_EQ(navigation.banner(), banner);
    EXPECT_EQ(session->watcher(), sample);
    EXPECT_FALSE(session->reading()) << "the gate is let go";
}

TEST_F(WatchSessionTest, ACatalogueCheckIsBusyUntilItEndsAndNeverRunsWithSampleData) {
    build();
    bool done = false;
    session->checkCatalogue([&] { done = true; });
    EXPECT_TRUE(session->checkingCatalogue());
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_FALSE(session->checkingCatalogue());

    session->startDemo();
    done = false;
    session->checkCatalogue([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(session->checkingCatalogue());
}

TEST_F(WatchSessionTest, AKeyringThatDoesNotAnswerHoldsUpNeitherTheStartNorThePass) {
    writeState({appNamed("shop", "Shop")});
    auto keyring = std::make_shared<HeldKeyring>();
    keyring->save("github", "ghp_HeldKeyringToken000000000000000000000");
    keyring->save("stripe:shop", "rk_live_HeldKeyringKey");
    secrets = keyring;
    build();
    session->start();
    EXPECT_FALSE(keyring->askedOnMainThread());
    ASSERT_TRUE(spinUntil([&] { return std::find(steps.begin(), steps.end(), "ended") != steps.end(); }))
        << "the first pass runs while the keyring has not answered";
    EXPECT_FALSE(session->connections().state().hasGitHub) << "what is stored is known once the keyring answers";

    keyring->release();
    ASSERT_TRUE(spinUntil([&] {
        const ConnectionsState& state = session->connections().state();
        return state.hasGitHub && state.stripeApps.contains("shop");
    }));
    EXPECT_FALSE(keyring->askedOnMainThread());
}

TEST_F(WatchSessionTest, ARefusedUnlockAsksOnceAndShowsWhyTheKeysWereNotRead) {
    writeState({appNamed("shop", "Shop"), appNamed("blog", "Blog")});
    auto keyring = std::make_shared<MemorySecretStore>();
    keyring->save("stripe:shop", "rk_live_LockedShopKey");
    keyring->save("stripe:blog", "rk_live_LockedBlogKey");
    keyring->locked = true;
    secrets = keyring;
    build();
    bool loaded = false;
    session->connections().load(session->apps(), [&] { loaded = true; });
    ASSERT_TRUE(spinUntil([&] { return loaded; }));
    EXPECT_EQ(session->connections().state().stripeApps, (std::set<std::string>{"blog", "shop"}));
    EXPECT_EQ(keyring->unlockPrompts, 0) << "knowing what is stored asks for no unlock";

    bool done = false;
    session->tick(true, [&] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));

    EXPECT_EQ(keyring->unlockPrompts, 1);
    const std::string blogLocked =
        "The keyring is locked, so Blog's Stripe key wasn't read. The status page is still watched.";
    EXPECT_EQ(session->connections().state().problems,
              (std::map<std::string, std::string>{
                  {"stripe:blog", blogLocked},
                  {"stripe:shop",
                   "The keyring is locked, so Shop's Stripe key wasn't read. The status page is still watched."}}));
    EXPECT_EQ(navigation.banner(), (Banner{Banner::Kind::info, blogLocked}));
}

}  // namespace
}  // namespace quillmere
