#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/platform/connections/connections.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "core/fetch/connectors/github_runs.hpp"
#include "support/event_loop.hpp"
#include "support/held_keyring.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using std::chrono::minutes;
using std::chrono::seconds;

const Date start = *civilDate(2025, 3, 10, 12);
const std::string token = "ghp_R3adOnlyT0kenF0rTests0000000000000000";
const std::string stripeKey = "rk_live_51KeyForTestsOnly";
const std::string balanceURL = "https://api.stripe.com/v1/balance";

// A client that answers from the test's function and remembers every request; requests come from the
// executor's threads.
class FakeClient final : public HTTPClient {
public:
    struct Request {
        std::string url;
        HTTPHeaders headers;
    };

    HTTPResult get(const std::string& url, const HTTPHeaders& headers) override {
        const std::lock_guard hold(lock_);
        requests_.push_back({url, headers});
        return answer(url);
    }

    std::vector<Request> requests() const {
        const std::lock_guard hold(lock_);
        return requests_;
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> urls;
        for (const auto& request : requests()) urls.push_back(request.url);
        return urls;
    }
    void forget() {
        const std::lock_guard hold(lock_);
        requests_.clear();
    }

    std::function<HTTPResult(const std::string& url)> answer = [](const std::string&) {
        return HTTPResult(HTTPResponse(500, {}, {}));
    };

private:
    mutable std::mutex lock_;
    std::vector<Request> requests_;
};

HTTPResult reply(int status, const std::string& body = "", std::int64_t wireBytes = 0) {
    return HTTPResponse(status, {}, Bytes(body.begin(), body.end()), wireBytes > 0 ? std::optional(wireBytes) : std::nullopt);
}

// An answer with `status` that the client reached by following a redirect answered with `redirect`.
HTTPResult redirected(int redirect, int status) {
    HTTPResult answer = reply(status, "{}");
    answer->redirectedBy = redirect;
    return answer;
}

// A page of `count` successful runs numbered down from `first`, each a minute after the window opens plus its
// number, as the service sends them (newest first).
std::string runsPage(Date now, int total, int first, int count) {
    const Date since = now - GitHubRuns::lookBack;
    std::string body = "{\"total_count\":" + std::to_string(total) + ",\"workflow_runs\":[";
    for (int index = first; index > first - count; --index) {
        if (index != first) body += ",";
        const Date started = since + minutes(60 + index);
        body += R"({"id":)" + std::to_string(index) + R"(,"name":"CI","status":"completed","conclusion":)" +
                (index == first ? R"("failure")" : R"("success")") + R"(,"run_started_at":")" + iso8601(started) +
                R"(","updated_at":")" + iso8601(started + seconds(30)) + "\"}";
    }
    return body + "]}";
}

std::string pageOf(const std::string& url) {
    const auto at = url.find("&page=");
    return at == std::string::npos ? "" : url.substr(at + 6, url.find('&', at + 6) - at - 6);
}

struct RecordedCheck {
    std::string app;
    ServiceRef service;
    bool ok;
    std::optional<int> status;
    Date at;

    friend bool operator==(const RecordedCheck&, const RecordedCheck&) = default;
};

WatchedApp app(std::string id, std::string name, std::vector<ServiceRef> services) {
    WatchedApp watched;
    watched.id = std::move(id);
    watched.name = std::move(name);
    for (auto& service : services) watched.stack.services.push_back(UsedService{std::move(service), {}, {}, {}, false});
    return watched;
}

// Connections over an in-memory keyring and a fake client, with two apps: "Shop" (id A), whose repository's
// origin is acme/shop and which uses the workflow product, and "Blog" (id B), which does not.
class ConnectionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const fs::path repo = fs::path(folder.path().toStdString()) / "shop";
        fs::create_directories(repo / ".git");
        std::ofstream(repo / ".git/config") << "[core]\n\tbare = false\n[remote \"origin\"]\n\turl = git@github.com:acme/shop.git\n";
        index.setBookmark(bookmarkFolder(repo), "A");
        index.setBookmark(bookmarkFolder(repo), "B");
    }

    // One read at `now`, waited for.
    void readAt(Date now) {
        bool done = false;
        connections.read(apps, index, engine, now, [&] { done = true; });
        ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    }

    void forgetAndWait(const std::string& id) {
        bool done = false;
        connections.forget(id, [&] { done = true; });
        ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    }

    void loadAndWait() {
        bool done = false;
        connections.load(apps, [&] { done = true; });
        ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    }

    std::vector<std::string> runPagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& url : client->urls()) {
            if (url.find("/actions/runs") != std::string::npos) pages.push_back(pageOf(url));
        }
        return pages;
    }

    QTemporaryDir folder;
    testing::ScratchSettings settings;
    CodeIndex index{settings.path()};
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    std::shared_ptr<FakeClient> client = std::make_shared<FakeClient>();
    EngineExecutor executor;
    Connections connections{secrets, client, executor};
    std::vector<WatchedApp> apps{app("A", "Shop", {GitHubRuns::service(), ServiceRef::vendor("stripe")}),
                                 app("B", "Blog", {ServiceRef::vendor("github")})};
    std::vector<std::int64_t> bytes;
    std::vector<RecordedCheck> checks;
    ConnectionEngine engine{[this](std::int64_t count, Date) { bytes.push_back(count); },
                            [this](const std::string& name, const ServiceRef& service, bool ok,
                                   std::optional<int> status, Date at, std::int64_t) {
                                checks.push_back({name, service, ok, status, at});
                            }};
};

TEST_F(ConnectionsFixture, TokensAndKeysAreTrimmedAndControlCharactersInsideRefused) {
    EXPECT_EQ(connections.setGitHub("  " + token + "\r\n"), ConnectionChange::stored);
    EXPECT_EQ(secrets->load("github"), token);
    EXPECT_TRUE(connections.state().hasGitHub);

    for (const std::string refused : {"ghp_a\nb", "ghp_a\rb", "ghp_a\tb", "ghp\x7Fx", "ghp_\xC2\x85x", "ghp_\xC3"}) {
        EXPECT_EQ(connections.setGitHub(refused), ConnectionChange::refused) << refused;
    }
    EXPECT_EQ(secrets->load("github"), token) << "a refused token changes nothing";

    EXPECT_EQ(connections.setStripe("\t" + stripeKey + "\n", "A"), ConnectionChange::stored);
    EXPECT_EQ(secrets->load("stripe:A"), stripeKey);
    EXPECT_EQ(connections.state().stripeApps, std::set<std::string>{"A"});

    EXPECT_EQ(connections.setGitHub(" \n\t "), ConnectionChange::removed);
    EXPECT_EQ(secrets->load("github"), std::nullopt);
    EXPECT_FALSE(connections.state().hasGitHub);
    EXPECT_EQ(connections.setStripe(std::nullopt, "A"), ConnectionChange::removed);
    EXPECT_TRUE(connections.state().stripeApps.empty());
}

TEST_F(ConnectionsFixture, InvisibleCharactersAreTrimmedAtTheEndsAndRefusedInside) {
    struct Case {
        const char* name;
        std::string typed;
        std::optional<std::string> stored;  // none: refused
    };
    const Case cases[] = {
        {"a zero-width space at the end", stripeKey + "\u200B", stripeKey},
        {"a byte order mark in front", "\uFEFF" + stripeKey, stripeKey},
        {"a word joiner and a no-break space around", "\u2060\u00A0" + stripeKey + "\u3000", stripeKey},
        {"a paragraph separator at the end", stripeKey + "\u2029", stripeKey},
        {"a line separator inside", "rk_live_ab\u2028cd", std::nullopt},
        {"a zero-width space inside", "rk_live_ab\u200Bcd", std::nullopt},
        {"a soft hyphen inside", "rk_live_ab\u00ADcd", std::nullopt},
        {"a right-to-left mark inside", "rk_live_ab\u200Fcd", std::nullopt},
        {"a space inside", "rk_live_ab cd", std::nullopt},
        {"a thin space inside", "rk_live_ab\u2009cd", std::nullopt},
        {"a variation selector at the end", stripeKey + "\uFE0F", stripeKey},
        {"a combining grapheme joiner at the end", stripeKey + "\u034F", stripeKey},
        {"a Hangul filler in front", "\u3164" + stripeKey, stripeKey},
        {"a braille blank at the end", stripeKey + "\u2800", stripeKey},
        {"a delete at the end", stripeKey + "\x7F", stripeKey},
        {"a variation selector inside", "rk_live_ab\uFE0Fcd", std::nullopt},
        {"a combining grapheme joiner inside", "rk_live_ab\u034Fcd", std::nullopt},
        {"a Hangul filler inside", "rk_live_ab\u3164cd", std::nullopt},
        {"a braille blank inside", "rk_live_ab\u2800cd", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(connections.setStripe(std::nullopt, "A"), ConnectionChange::removed);
        EXPECT_EQ(connections.setStripe(c.typed, "A"), c.stored ? ConnectionChange::stored : ConnectionChange::refused);
        EXPECT_EQ(secrets->load("stripe:A"), c.stored);
        EXPECT_EQ(connections.setGitHub(c.typed), c.stored ? ConnectionChange::stored : ConnectionChange::refused);
        EXPECT_EQ(connections.setStatuspage("page1", c.typed, "A"),
                  c.stored ? ConnectionChange::stored : ConnectionChange::refused);
        connections.setGitHub(std::nullopt);
        connections.setStatuspage(std::nullopt, std::nullopt, "A");
    }
    // A letter of another script is no invisible character.
    EXPECT_EQ(connections.setStripe("rk_live_é", "A"), ConnectionChange::stored);
}

TEST_F(ConnectionsFixture, StatusPageIdAndKeyAreKeptAsOnePairThatReadsBackWhole) {
    EXPECT_EQ(connections.setStatuspage("page123\n", " key456 ", "A"), ConnectionChange::stored);
    EXPECT_EQ(secrets->load("statuspage:A"), "page123\nkey456");
    EXPECT_EQ(connections.statuspage("A"), (std::pair<std::string, std::string>{"page123", "key456"}));
    EXPECT_EQ(connections.state().statuspageApps, std::set<std::string>{"A"});

    EXPECT_EQ(connections.setStatuspage("page\n123", "key", "A"), ConnectionChange::refused);
    EXPECT_EQ(connections.setStatuspage("page", "key\n456", "A"), ConnectionChange::refused);
    EXPECT_EQ(connections.statuspage("A"), (std::pair<std::string, std::string>{"page123", "key456"}));

    EXPECT_EQ(connections.setStatuspage("page123", std::nullopt, "A"), ConnectionChange::removed);
    EXPECT_EQ(connections.statuspage("A"), std::nullopt);
    EXPECT_TRUE(connections.state().statuspageApps.empty());

    // Items written some other way: only a clean pair reads back.
    const std::pair<std::string, std::optional<std::pair<std::string, std::string>>> stored[] = {
        {"no line feed", std::nullopt},
        {"page\nkey\nmore", std::nullopt},
        {"page\n", std::nullopt},
        {"page\nkey\r", std::nullopt},
        {"page\nkey", std::pair<std::string, std::string>{"page", "key"}},
    };
    for (const auto& [item, expected] : stored) {
        secrets->save("statuspage:B", item);
        EXPECT_EQ(connections.statuspage("B"), expected) << item;
    }
}

TEST_F(ConnectionsFixture, WithoutAKeyringNothingIsMarkedConnected) {
    secrets->unavailable = true;
    EXPECT_EQ(connections.setGitHub(token), ConnectionChange::failed);
    EXPECT_EQ(connections.setStripe(stripeKey, "A"), ConnectionChange::failed);
    EXPECT_EQ(connections.setStatuspage("page", "key", "A"), ConnectionChange::failed);
    EXPECT_FALSE(connections.state().hasGitHub);
    EXPECT_TRUE(connections.state().stripeApps.empty());
    EXPECT_TRUE(connections.state().statuspageApps.empty());
    secrets->unavailable = false;
    EXPECT_TRUE(secrets->secrets().empty());
}

TEST_F(ConnectionsFixture, LoadFindsTheAppsWithKeys) {
    secrets->save("stripe:B", stripeKey);
    secrets->save("statuspage:A", "page\nkey");
    secrets->save("stripe:C", stripeKey);
    loadAndWait();
    EXPECT_EQ(connections.state().stripeApps, std::set<std::string>{"B"});
    EXPECT_EQ(connections.state().statuspageApps, std::set<std::string>{"A"});
}

TEST_F(ConnectionsFixture, LoadingFindsWhatIsStoredWithoutUnlockingALockedKeyring) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "open");
        secrets->save("github", token);
        secrets->save("stripe:A", stripeKey);
        secrets->locked = locked;
        Connections fresh{secrets, client, executor};
        EXPECT_FALSE(fresh.state().hasGitHub) << "nothing is asked of the keyring before loading";
        bool done = false;
        fresh.load(apps, [&] { done = true; });
        ASSERT_TRUE(testing::spinUntil([&] { return done; }));
        EXPECT_TRUE(fresh.state().hasGitHub);
        EXPECT_EQ(fresh.state().stripeApps, std::set<std::string>{"A"});
        EXPECT_EQ(secrets->unlockPrompts, 0);
    }
}

TEST_F(ConnectionsFixture, AConnectionSetWhileLoadingKeepsWhatSettingItFound) {
    secrets->save("stripe:A", stripeKey);
    bool done = false;
    connections.load(apps, [&] { done = true; });
    connections.setStripe(std::nullopt, "A");
    connections.setGitHub(token);
    ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    EXPECT_TRUE(connections.state().stripeApps.empty());
    EXPECT_TRUE(connections.state().hasGitHub);
}

TEST_F(ConnectionsFixture, ALockedKeyringAsksOnceAndEachConnectionThatNeededAKeySaysWhy) {
    connections.setGitHub(token);
    connections.setStripe(stripeKey, "A");
    connections.setStripe(stripeKey, "B");
    client->answer = [](const std::string& url) { return url == balanceURL ? reply(200, "{}") : reply(200, runsPage(start, 1, 1, 1)); };
    secrets->locked = true;
    secrets->unlockAccepted = false;

    readAt(start);
    EXPECT_EQ(secrets->unlockPrompts, 1) << "one prompt for three stored keys";
    EXPECT_TRUE(client->requests().empty());
    const std::map<std::string, std::string> lockedProblems{
        {"github", "The keyring is locked, so the GitHub token wasn't read. Status pages are still watched."},
        {"stripe:A", "The keyring is locked, so Shop's Stripe key wasn't read. The status page is still watched."},
        {"stripe:B", "The keyring is locked, so Blog's Stripe key wasn't read. The status page is still watched."},
    };
    EXPECT_EQ(connections.state().problems, lockedProblems);

    readAt(start + minutes(6));
    EXPECT_EQ(secrets->unlockPrompts, 1) << "a refused unlock is not asked again this run";
    EXPECT_EQ(connections.state().problems, lockedProblems);

    // The user opens the keyring some other way: the next reads go through and the sentences go.
    secrets->locked = false;
    readAt(start + minutes(12));
    EXPECT_EQ(secrets->unlockPrompts, 1);
    EXPECT_EQ(client->requests().size(), 3u);
    EXPECT_TRUE(connections.state().problems.empty());
}

TEST_F(ConnectionsFixture, AnUnlockTheUserAcceptsReadsEveryConnection) {
    connections.setGitHub(token);
    connections.setStripe(stripeKey, "A");
    client->answer = [](const std::string& url) { return url == balanceURL ? reply(200, "{}") : reply(200, runsPage(start, 1, 1, 1)); };
    secrets->locked = true;
    secrets->unlockAccepted = true;
    readAt(start);
    EXPECT_EQ(secrets->unlockPrompts, 1);
    EXPECT_EQ(client->requests().size(), 2u);
    EXPECT_TRUE(connections.state().problems.empty());
}

TEST_F(ConnectionsFixture, RunsAreReadWithTheTokenIntoSignalsForTheAppsName) {
    connections.setGitHub(token);
    client->answer = [](const std::string&) { return reply(200, runsPage(start, 2, 2, 2), 700); };
    readAt(start);

    ASSERT_EQ(client->requests().size(), 1u) << "only the app that uses the workflow product";
    const auto request = client->requests()[0];
    EXPECT_EQ(request.url, GitHubRuns::url("acme/shop", start - GitHubRuns::lookBack, 1));
    EXPECT_EQ(request.headers, GitHubRuns::headers(token));
    EXPECT_EQ(connections.state().repos, (std::map<std::string, std::string>{{"A", "acme/shop"}, {"B", "acme/shop"}}));
    EXPECT_EQ(bytes, std::vector<std::int64_t>{700});

    const auto& signals = connections.state().signals;
    ASSERT_EQ(signals.count("Shop"), 1u);
    EXPECT_EQ(signals.size(), 1u);
    const auto failed = std::count_if(signals.at("Shop").begin(), signals.at("Shop").end(), [](const SideSignal& s) {
        return s.outcome == SideSignal::Outcome::failed && s.app == "Shop";
    });
    EXPECT_EQ(failed, 1);
}

TEST_F(ConnectionsFixture, ReadsAtMostThreePagesAndSaysWhetherTheWindowIsComplete) {
    connections.setGitHub(token);
    for (const auto& [total, complete] : {std::pair{250, true}, std::pair{400, false}}) {
        SCOPED_TRACE(total);
        const Date now = start + minutes(total);  // due again, and a window of its own
        client->forget();
        client->answer = [&, now = now, total = total](const std::string& url) {
            const int page = std::stoi(pageOf(url));
            const int first = total - 100 * (page - 1);
            return reply(200, runsPage(now, total, first, std::min(100, first)));
        };
        readAt(now);
        EXPECT_EQ(runPagesAsked(), (std::vector<std::string>{"1", "2", "3"}));

        // An incomplete window says nothing about the time before its earliest run.
        const auto& signals = connections.state().signals.at("Shop");
        const Date since = now - GitHubRuns::lookBack;
        const bool quietFromTheStart = std::any_of(signals.begin(), signals.end(), [&](const SideSignal& s) {
            return s.outcome == SideSignal::Outcome::noActivity && s.from == since;
        });
        EXPECT_EQ(quietFromTheStart, complete);
    }
}

TEST_F(ConnectionsFixture, RefusedReadsSayWhyAndOtherFailuresChangeNothing) {
    connections.setGitHub(token);
    client->answer = [](const std::string&) { return reply(200, runsPage(start, 1, 1, 1)); };
    readAt(start);
    const auto signals = connections.state().signals;
    ASSERT_EQ(signals.count("Shop"), 1u);

    struct Case {
        std::function<HTTPResult()> answer;
        std::optional<std::string> problem;
    };
    const std::string noAccess =
        "GitHub won't show runs for acme/shop with this token. Give it read access to Actions on that repo. "
        "Status pages are still watched.";
    const Case cases[] = {
        {[] { return reply(401); }, "GitHub refused the token. It may have expired. Status pages are still watched."},
        {[] { return reply(403); }, noAccess},
        {[] { return reply(404); }, noAccess},
        {[] { return reply(500); }, std::nullopt},
        {[] { return reply(200, "<html>Sign in to the hotel network</html>"); }, std::nullopt},
        {[] { return reply(200, R"({"message":"Bad credentials"})"); }, std::nullopt},
        {[] { return HTTPResult(Failure{TransportError{TransportErrorKind::offline, 0}}); }, std::nullopt},
    };
    Date now = start;
    for (const auto& [answer, problem] : cases) {
        connections.setGitHub(token);  // clears the problem and makes the read due
        client->answer = [answer = answer](const std::string&) { return answer(); };
        now += seconds(1);
        readAt(now);
        const auto& problems = connections.state().problems;
        EXPECT_EQ(problems.count("github") ? std::optional(problems.at("github")) : std::nullopt, problem);
        EXPECT_TRUE(connections.state().signals.empty()) << "setting the token dropped the signals";
    }

    // A failure after a good read keeps that read's signals.
    client->answer = [](const std::string&) { return reply(200, runsPage(start, 1, 1, 1)); };
    connections.setGitHub(token);
    readAt(start);
    const auto good = connections.state().signals;
    for (const auto& answer : {reply(500), reply(200, "not json"), reply(200, "{}")}) {
        client->answer = [answer](const std::string&) { return answer; };
        now += connectionReadEvery;
        readAt(now);
        EXPECT_EQ(connections.state().signals, good);
        EXPECT_EQ(connections.state().problems.count("github"), 0u);
    }
}

TEST_F(ConnectionsFixture, EachConnectionIsReadAtMostOnceInFiveMinutes) {
    connections.setGitHub(token);
    connections.setStripe(stripeKey, "A");
    client->answer = [](const std::string& url) {
        return url == balanceURL ? reply(200, "{}") : reply(200, runsPage(start, 1, 1, 1));
    };
    readAt(start);
    EXPECT_EQ(client->requests().size(), 2u);
    readAt(start + seconds(299));
    EXPECT_EQ(client->requests().size(), 2u);
    readAt(start + seconds(300));
    EXPECT_EQ(client->requests().size(), 4u);

    connections.setGitHub(token);
    readAt(start + seconds(301));
    EXPECT_EQ(client->requests().size(), 6u) << "setting the token makes every connection due";

    // A read with the clock a year ahead, then the clock set right: the next read is not held off for a year.
    const Date yearAhead = start + std::chrono::hours(24 * 365);
    readAt(yearAhead);
    EXPECT_EQ(client->requests().size(), 8u);
    readAt(start + seconds(400));
    EXPECT_EQ(client->requests().size(), 10u) << "a last read after now says the clock went back";
    readAt(start + seconds(500));
    EXPECT_EQ(client->requests().size(), 10u) << "and the five minutes run from the read with the clock right";
}

TEST_F(ConnectionsFixture, NoRunsAreReadWithoutTokenRepositoryOrWorkflowProduct) {
    client->answer = [](const std::string&) { return reply(200, runsPage(start, 1, 1, 1)); };
    readAt(start);
    EXPECT_TRUE(client->requests().empty()) << "no token";

    connections.setGitHub(token);
    apps[0].stack.services = {{ServiceRef::vendor("github"), {}, {}, {}, false}};
    readAt(start);
    EXPECT_TRUE(client->requests().empty()) << "no app uses the workflow product";

    apps[0].stack.services = {{GitHubRuns::service(), {}, {}, {}, false}};
    index.setBookmark(std::nullopt, "A");
    connections.forget("A");
    readAt(start);
    EXPECT_TRUE(client->requests().empty()) << "no repository";
}

TEST_F(ConnectionsFixture, PaymentKeyChecksAreRecordedUnderTheAppsName) {
    connections.setStripe(stripeKey, "A");
    struct Case {
        HTTPResult answer;
        std::optional<RecordedCheck> check;
        std::optional<std::string> problem;
    };
    const std::string refused = "Stripe refused Shop's key. Make a restricted key with Balance: Read. The status page is still watched.";
    const auto unconfirmed = [](int status) {
        return "Stripe answered HTTP " + std::to_string(status) +
               " instead of the balance, so Shop's key couldn't be confirmed. The status page is still watched.";
    };
    const Case cases[] = {
        {reply(401), std::nullopt, refused},
        {reply(200, "{}"), RecordedCheck{"Shop", ServiceRef::vendor("stripe"), true, 200, {}}, std::nullopt},
        // Only a 2xx answer confirms the key: any other says why it couldn't be, and records no check.
        {reply(404), std::nullopt, unconfirmed(404)},
        {reply(402), std::nullopt, unconfirmed(402)},
        {reply(302), std::nullopt, unconfirmed(302)},
        // Redirected elsewhere: what answers there is not the API, whatever it says.
        {redirected(302, 200), std::nullopt, unconfirmed(302)},
        {redirected(301, 401), std::nullopt, unconfirmed(301)},
        {redirected(303, 503), std::nullopt, unconfirmed(303)},
        {reply(204), RecordedCheck{"Shop", ServiceRef::vendor("stripe"), true, 204, {}}, std::nullopt},
        {reply(403), std::nullopt, refused},
        {reply(503), RecordedCheck{"Shop", ServiceRef::vendor("stripe"), false, 503, {}}, std::nullopt},
        {reply(401), std::nullopt, refused},
        {HTTPResult(Failure{TransportError{TransportErrorKind::offline, 0}}), std::nullopt, refused},
        {HTTPResult(Failure{TransportError{TransportErrorKind::timedOut, 28}}),
         RecordedCheck{"Shop", ServiceRef::vendor("stripe"), false, std::nullopt, {}}, std::nullopt},
    };
    Date now = start;
    for (const auto& [answer, check, problem] : cases) {
        checks.clear();
        client->forget();
        client->answer = [answer = answer](const std::string&) { return answer; };
        now += connectionReadEvery;
        readAt(now);
        ASSERT_EQ(client->requests().size(), 1u);
        const auto request = client->requests()[0];
        EXPECT_EQ(request.url, balanceURL);
        EXPECT_EQ(request.headers, (HTTPHeaders{{"Authorization", "Bearer " + stripeKey}}));
        std::vector<RecordedCheck> expected;
        if (check) expected.push_back({check->app, check->service, check->ok, check->status, now});
        EXPECT_EQ(checks, expected);
        const auto& problems = connections.state().problems;
        EXPECT_EQ(problems.count("stripe:A") ? std::optional(problems.at("stripe:A")) : std::nullopt, problem);
    }
}

TEST_F(ConnectionsFixture, ForgettingAnAppRemovesItsKeysAndRepositoryButKeepsItsSignals) {
    connections.setGitHub(token);
    connections.setStripe(stripeKey, "A");
    connections.setStatuspage("page", "key", "A");
    client->answer = [](const std::string& url) {
        return url == balanceURL ? reply(401) : reply(200, runsPage(start, 1, 1, 1));
    };
    readAt(start);
    ASSERT_EQ(connections.state().problems.count("stripe:A"), 1u);

    forgetAndWait("A");
    EXPECT_EQ(secrets->load("stripe:A"), std::nullopt);
    EXPECT_EQ(secrets->load("statuspage:A"), std::nullopt);
    EXPECT_EQ(secrets->load("github"), token);
    EXPECT_EQ(connections.state().repos.count("A"), 0u);
    EXPECT_EQ(connections.state().problems.count("stripe:A"), 0u);
    EXPECT_EQ(connections.state().signals.count("Shop"), 1u);
}

TEST_F(ConnectionsFixture, TypedKeysAreStoredOffTheMainThreadAndNotedUntilTheirAppIsKept) {
    std::vector<KeyLedger> kept;
    connections.useLedger({}, [&](const KeyLedger& ledger) { kept.push_back(ledger); });
    bool done = false;
    connections.storeTyped("A", "Shop", "  " + token + "\n", stripeKey, [&] { done = true; });
    const KeyLedger typed{{"github", {KeyLedgerEntry::Kind::typed, "A"}}, {"stripe:A", {KeyLedgerEntry::Kind::typed, "A"}}};
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), typed) << "noted before the keyring is asked";
    ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    EXPECT_EQ(secrets->secrets(), (std::map<std::string, std::string>{{"github", token}, {"stripe:A", stripeKey}}));
    EXPECT_TRUE(connections.state().hasGitHub);
    EXPECT_EQ(connections.state().stripeApps, std::set<std::string>{"A"});
    EXPECT_EQ(connections.ledger(), (KeyLedger{{"stripe:A", {KeyLedgerEntry::Kind::typed, "A"}}}))
        << "the token serves every app; the key waits for its app to reach the disk";
    connections.appKept("A");
    EXPECT_EQ(connections.ledger(), KeyLedger{});
    EXPECT_EQ(kept.back(), KeyLedger{});

    // A keyring that takes nothing: the connection says so and asks again, and the ledger keeps asking.
    secrets->unavailable = true;
    done = false;
    connections.storeTyped("B", "Blog", std::nullopt, stripeKey, [&] { done = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    connections.appKept("B");
    EXPECT_EQ(connections.state().problems.at("stripe:B"),
              "The Stripe key you typed for Blog isn't in the keyring. Type it again in Settings, under Connections.");
    EXPECT_EQ(connections.ledger(), (KeyLedger{{"stripe:B", {KeyLedgerEntry::Kind::typed, "B"}}}));
    secrets->unavailable = false;
    connections.setStripe(stripeKey, "B");
    EXPECT_EQ(connections.state().problems.count("stripe:B"), 0u);
    EXPECT_EQ(connections.ledger(), KeyLedger{}) << "typed again and kept";
}

TEST_F(ConnectionsFixture, AKeyARemovedAppLeftBehindIsNotedForALaterStart) {
    connections.setStripe(stripeKey, "A");
    connections.setStatuspage("page1", "key1", "A");
    connections.setStripe(stripeKey, "B");
    secrets->unavailable = true;
    forgetAndWait("A");
    secrets->unavailable = false;
    forgetAndWait("B");
    EXPECT_EQ(connections.ledger(), (KeyLedger{{"stripe:A", {KeyLedgerEntry::Kind::removed, "A"}},
                                               {"statuspage:A", {KeyLedgerEntry::Kind::removed, "A"}}}));
    EXPECT_EQ(secrets->secrets().count("stripe:B"), 0u);

    // At the next start the state file read whole no longer holds A: its keys are proved stray.
    bool done = false;
    connections.reviewKeys({app("B", "Blog", {})}, std::nullopt, [&] { done = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    EXPECT_TRUE(secrets->secrets().empty());
    EXPECT_EQ(connections.ledger(), KeyLedger{});
}

// The keyring takes stores and removals one after another in the order asked: removing an app while a key of its
// is still being stored (right after the add, or a Save in the Connections tab) leaves no key behind, and the
// window never waits for either.
TEST_F(ConnectionsFixture, RemovingAnAppWhileItsKeyIsBeingStoredLeavesNoKeyAndNeverWaitsOnTheWindow) {
    struct Case {
        const char* name;
        std::function<void(Connections&)> store;
    };
    const Case cases[] = {
        {"a key typed while adding the app",
         [](Connections& held) { held.storeTyped("A", "Shop", std::nullopt, stripeKey); }},
        {"a key saved in the Connections tab", [](Connections& held) { held.changeStripe(stripeKey, "A", {}); }},
        {"a status page saved in the Connections tab",
         [](Connections& held) { held.changeStatuspage("page1", "key1", "A", {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto keyring = std::make_shared<testing::HeldKeyring>();
        Connections held{keyring, client, executor};
        KeyLedger kept;
        held.useLedger({}, [&](const KeyLedger& ledger) { kept = ledger; });
        // The save waits on the keyring (an unlock prompt, a slow daemon); a removal would answer at once.
        keyring->holdSaves();
        c.store(held);
        ASSERT_TRUE(testing::spinUntil([&] { return keyring->waiting() == 1; }));
        bool forgotten = false;
        held.forget("A", [&] { forgotten = true; });
        EXPECT_FALSE(forgotten) << "the removal waits for the store asked before it";
        EXPECT_EQ(kept, (KeyLedger{{"stripe:A", {KeyLedgerEntry::Kind::removed, "A"}},
                                   {"statuspage:A", {KeyLedgerEntry::Kind::removed, "A"}}}))
            << "noted before the keyring is asked";

        keyring->release();
        ASSERT_TRUE(testing::spinUntil([&] { return forgotten; }));
        EXPECT_EQ(keyring->secrets(), (std::map<std::string, std::string>{}));
        EXPECT_EQ(held.ledger(), KeyLedger{}) << "nothing is left for a later start";
        EXPECT_EQ(kept, KeyLedger{});
        EXPECT_TRUE(held.state().stripeApps.empty());
        EXPECT_TRUE(held.state().statuspageApps.empty());
        EXPECT_FALSE(keyring->askedOnMainThread) << "the window never waits on the keyring";
    }

    // Quitting before a locked keyring answered the removal leaves it noted for a later start.
    auto keyring = std::make_shared<testing::HeldKeyring>();
    ASSERT_TRUE(keyring->save("stripe:A", stripeKey));
    keyring->askedOnMainThread = false;  // the test's own save
    KeyLedger kept;
    {
        Connections held{keyring, client, executor};
        held.useLedger({}, [&](const KeyLedger& ledger) { kept = ledger; });
        keyring->hold();
        held.forget("A");
        ASSERT_TRUE(testing::spinUntil([&] { return keyring->waiting() == 1; }));
    }
    keyring->release();
    EXPECT_FALSE(keyring->askedOnMainThread);
    EXPECT_EQ(kept, (KeyLedger{{"stripe:A", {KeyLedgerEntry::Kind::removed, "A"}},
                               {"statuspage:A", {KeyLedgerEntry::Kind::removed, "A"}}}));
}

TEST_F(ConnectionsFixture, AnswersReadWithAReplacedSecretAreDropped) {
    connections.setGitHub(token);
    client->answer = [this](const std::string&) {
        // The user replaces the token while its read is on the way.
        QMetaObject::invokeMethod(&connections, [this] { connections.setGitHub("ghp_newer"); },
                                  Qt::BlockingQueuedConnection);
        return reply(401);
    };
    readAt(start);
    EXPECT_EQ(connections.state().problems.count("github"), 0u);
}

TEST_F(ConnectionsFixture, ATokenChangedOffTheMainThreadDropsAnswersReadWithTheOldOneAndShowsOnceStored) {
    auto keyring = std::make_shared<testing::HeldKeyring>();
    Connections held{keyring, client, executor};
    ASSERT_EQ(held.setGitHub(token), ConnectionChange::stored);
    keyring->hold();
    std::optional<ConnectionChange> outcome;
    client->answer = [&](const std::string&) {
        // The user saves a new token while the old one's read is on the way; the keyring has not answered when
        // the read ends.
        QMetaObject::invokeMethod(
            &held, [&] { held.changeGitHub("ghp_newer", [&](ConnectionChange change) { outcome = change; }); },
            Qt::BlockingQueuedConnection);
        return reply(401);
    };
    bool done = false;
    held.read(apps, index, engine, start, [&] { done = true; });
    ASSERT_TRUE(testing::spinUntil([&] { return done; }));
    EXPECT_EQ(held.state().problems.count("github"), 0u) << "the old token's refusal says nothing of the new one";
    EXPECT_FALSE(outcome);

    keyring->release();
    ASSERT_TRUE(testing::spinUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, ConnectionChange::stored);
    EXPECT_TRUE(held.state().hasGitHub);
    EXPECT_EQ(keyring->secrets().at("github"), "ghp_newer");
}

TEST_F(ConnectionsFixture, SecretsAppearOnlyInTheirOwnRequestHeader) {
    connections.setGitHub(token);
    connections.setStripe(stripeKey, "A");
    client->answer = [](const std::string&) { return reply(401); };
    readAt(start);
    ASSERT_EQ(client->requests().size(), 2u);
    for (const auto& [account, sentence] : connections.state().problems) {
        EXPECT_EQ(sentence.find(token), std::string::npos);
        EXPECT_EQ(sentence.find(stripeKey), std::string::npos);
    }
    for (const auto& request : client->requests()) {
        EXPECT_EQ(request.url.find(token), std::string::npos);
        EXPECT_EQ(request.url.find(stripeKey), std::string::npos);
        const std::string& secret = request.url == balanceURL ? token : stripeKey;  // the other one
        for (const auto& [name, value] : request.headers) EXPECT_EQ(value.find(secret), std::string::npos) << name;
    }
}

// A keyring that knows the token and Shop's key and throws on every look-up while `throwing`.
class ThrowingSecretStore final : public SecretStore {
public:
    bool save(const std::string&, const std::string&) override { return true; }
    bool remove(const std::string&) override { return true; }
    bool has(const std::string& account) const override { return account == "github" || account == "stripe:A"; }
    std::optional<std::vector<std::string>> accounts() const override {
        if (throwing) throw std::runtime_error("the keyring went away");
        return std::vector<std::string>{"github", "stripe:A"};
    }

    std::atomic<bool> throwing = true;

protected:
    SecretRead lookup(const std::string& account, bool) const override {
        if (throwing) throw std::runtime_error("the keyring went away");
        return {SecretRead::Kind::found, account == "github" ? token : stripeKey};
    }
};

TEST_F(ConnectionsFixture, AReadThatThrowsEndsSaysSoAndTheNextReadRuns) {
    const Connections::FindRepository repositories = Connections::repositoryIn(index);
    struct Case {
        const char* name;
        bool storeThrows;
        Connections::FindRepository firstLookup;
    };
    const Case cases[] = {
        {"a store that throws", true, repositories},
        {"a repository lookup that throws",
         false,
         [](const std::string&) -> std::optional<std::string> { throw std::bad_alloc(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<ThrowingSecretStore>();
        store->throwing = c.storeThrows;
        client->forget();
        client->answer = [](const std::string& url) { return url == balanceURL ? reply(200, "{}") : reply(200, runsPage(start, 1, 1, 1)); };
        Connections throwing{store, client, executor};
        bool loaded = false;
        throwing.load(apps, [&] { loaded = true; });
        ASSERT_TRUE(testing::spinUntil([&] { return loaded; }));
        ASSERT_TRUE(throwing.state().hasGitHub);

        testing::LogCapture log;
        bool done = false;
        throwing.read(apps, c.firstLookup, engine, start, [&] { done = true; });
        ASSERT_TRUE(testing::spinUntil([&] { return done; })) << "the read ends and says so";
        EXPECT_FALSE(throwing.reading());
        const auto lines = log.caught();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("quillmere.platform: A job of the engine failed");
        }));

        store->throwing = false;
        done = false;
        throwing.read(apps, repositories, engine, start + minutes(6), [&] { done = true; });
        ASSERT_TRUE(testing::spinUntil([&] { return done; }));
        EXPECT_EQ(client->requests().size(), 2u) << "the next read sends the runs request and the key check";
        EXPECT_EQ(throwing.state().signals.count("Shop"), 1u);
    }
}

}  // namespace
}  // namespace quillmere
