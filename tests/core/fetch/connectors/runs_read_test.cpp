#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/connectors/runs_read.hpp"
#include "core/support/scripted_client.hpp"
#include "core/support/workflow_runs_answers.hpp"

namespace quillmere {
namespace {

using std::chrono::minutes;
using test_support::runObject;
using test_support::answer;
using test_support::ScriptedClient;

const Date now = *civilDate(2025, 3, 10, 12);
const Date since = now - GitHubRuns::lookBack;
const std::string slug = "tidepool/shop";
const std::string token = "ghp_R3adOnlyT0kenF0rTests0000000000000000";

std::string pageURL(int page) { return GitHubRuns::url(slug, since, page); }

// The moment of the run numbered `index`: later runs have higher numbers.
Date startOf(int index) { return since + minutes(index); }

// A page as the service sends it: newest runs first, runs numbered from `first` down.
std::string runsPage(std::optional<int> total, int first, int count) {
    std::string body = "{";
    if (total) body += "\"total_count\":" + std::to_string(*total) + ",";
    body += "\"workflow_runs\":[";
    for (int index = first; index > first - count; --index) {
        if (index != first) body += ",";
        body += R"({"id":)" + std::to_string(index) + R"(,"name":"CI","status":"completed","conclusion":"success",)" +
                R"("run_started_at":")" + iso8601(startOf(index)) + R"(","updated_at":")" +
                iso8601(startOf(index) + minutes(3)) + "\"}";
    }
    return body + "]}";
}

std::vector<Date> startsOf(const RunsRead& read) {
    std::vector<Date> starts;
    for (const auto& run : read.runs) starts.push_back(run.started);
    return starts;
}

std::vector<Date> startsFrom(int first, int last) {
    std::vector<Date> starts;
    for (int index = first; index <= last; ++index) starts.push_back(startOf(index));
    return starts;
}

TEST(RunsRead, ReadsPagesUntilTheTotalIsReachedAndAtMostThree) {
    struct Case {
        const char* name;
        std::vector<std::string> pages;
        std::size_t requests;
        std::vector<Date> starts;
        bool complete;
    };
    const Case cases[] = {
        {"one page holds the total", {runsPage(3, 3, 3)}, 1, startsFrom(1, 3), true},
        {"a total of 250 takes three pages",
         {runsPage(250, 250, 100), runsPage(250, 150, 100), runsPage(250, 50, 50)}, 3, startsFrom(1, 250), true},
        {"a total of 400 stops after page 3",
         {runsPage(400, 400, 100), runsPage(400, 300, 100), runsPage(400, 200, 100), runsPage(400, 100, 100)}, 3,
         startsFrom(101, 400), false},
        {"an empty page stops the read", {runsPage(150, 150, 100), runsPage(150, 50, 0)}, 2, startsFrom(51, 150), false},
        {"a page without a total ends it complete", {runsPage(std::nullopt, 100, 100), runsPage(150, 0, 0)}, 1,
         startsFrom(1, 100), true},
        {"no runs at all", {runsPage(0, 0, 0)}, 1, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedClient client;
        std::int64_t bytes = 0;
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            client.script(pageURL(static_cast<int>(page) + 1), {answer(200, {}, c.pages[page], static_cast<std::int64_t>(1000 + page))});
            if (page < c.requests) bytes += static_cast<std::int64_t>(1000 + page);
        }
        const auto read = GitHubRuns::read(client, slug, token, now);
        ASSERT_TRUE(read);
        EXPECT_EQ(client.requests().size(), c.requests);
        EXPECT_EQ(read->since, since);
        EXPECT_EQ(startsOf(*read), c.starts);
        EXPECT_EQ(read->complete, c.complete);
        EXPECT_EQ(read->wireBytes, bytes);
    }
}

TEST(RunsRead, AsksForTheNineDayWindowWithTheTokensHeaders) {
    ScriptedClient client;
    client.script(pageURL(1), {answer(200, {}, runsPage(2, 2, 1))});
    client.script(pageURL(2), {answer(200, {}, runsPage(2, 1, 1))});
    ASSERT_TRUE(GitHubRuns::read(client, slug, token, now, "https://api.github.com"));
    const auto requests = client.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url,
              "https://api.github.com/repos/tidepool/shop/actions/runs?per_page=100&page=1&created=%3E%3D2025-03-01");
    EXPECT_EQ(requests[1].url,
              "https://api.github.com/repos/tidepool/shop/actions/runs?per_page=100&page=2&created=%3E%3D2025-03-01");
    for (const auto& request : requests) EXPECT_EQ(request.headers, GitHubRuns::headers(token));
}

// After a long stop the window starts at now less the look-back, later in the day than the created filter reaches: a
// run that ended before the window comes in the page all the same, and is not in what the read speaks for.
TEST(RunsRead, ARunEndedBeforeTheWindowIsReadButItsSignalsSpeakOnlyForTheWindow) {
    const Date testsStarted = since - minutes(50);
    const std::string page = R"({"total_count":2,"workflow_runs":[)" +
                             runObject(30433642, "Deploy", "success", now - minutes(30), now - minutes(26)) + "," +
                             runObject(30433519, "Tests", "failure", testsStarted, testsStarted + minutes(15)) + "]}";
    ScriptedClient client;
    client.script(pageURL(1), {answer(200, {}, page)});
    const auto read = GitHubRuns::read(client, slug, token, now);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->complete);
    ASSERT_EQ(read->runs.size(), 2u);
    EXPECT_EQ(read->runs.front().name, "Tests");
    EXPECT_TRUE(read->runs.front().failed());

    const auto signals = GitHubRuns::signals(read->runs, "Shop", read->since, now, read->complete);
    ASSERT_FALSE(signals.empty());
    for (const SideSignal& signal : signals) {
        SCOPED_TRACE(signal.detail);
        EXPECT_NE(signal.outcome, SideSignal::Outcome::failed);
        EXPECT_GE(signal.from, since);
        EXPECT_EQ(signal.window, (ReadWindow{since, now}));
    }
}

TEST(RunsRead, AnyAnswerButAPageOfRunsFailsTheRead) {
    const std::string portal =
        "<!DOCTYPE html><html><head><title>Welcome to Harbour Caf\u00e9 Wi-Fi</title></head>"
        "<body><form action=\"/login\"><button>Accept and connect</button></form></body></html>";
    const std::string errorObject =
        R"({"message":"API rate limit exceeded for user ID 5820184.","documentation_url":"https://docs.github.com/rest"})";
    using Reason = RunsReadFailure::Reason;
    struct Case {
        const char* name;
        HTTPResult first;
        HTTPResult second;
        RunsReadFailure failure;
    };
    const Case cases[] = {
        {"a network sign-in page", answer(200, {{"content-type", "text/html"}}, portal), answer(200),
         {Reason::notRuns, 200, std::nullopt, 0}},
        {"a JSON error object on page 2", answer(200, {}, runsPage(150, 150, 100), 700), answer(200, {}, errorObject),
         {Reason::notRuns, 200, std::nullopt, 700}},
        {"an empty 200", answer(200), answer(200), {Reason::notRuns, 200, std::nullopt, 0}},
        {"401", answer(401, {}, R"({"message":"Bad credentials"})"), answer(200),
         {Reason::tokenRefused, 401, std::nullopt, 0}},
        {"403", answer(403), answer(200), {Reason::noAccess, 403, std::nullopt, 0}},
        {"404 on page 2", answer(200, {}, runsPage(150, 150, 100), 700), answer(404),
         {Reason::noAccess, 404, std::nullopt, 700}},
        {"500", answer(500, {}, errorObject), answer(200), {Reason::unexpectedStatus, 500, std::nullopt, 0}},
        {"204", answer(204), answer(200), {Reason::unexpectedStatus, 204, std::nullopt, 0}},
        {"304", answer(304), answer(200), {Reason::unexpectedStatus, 304, std::nullopt, 0}},
        {"no answer on page 2", answer(200, {}, runsPage(150, 150, 100), 700),
         test_support::failure(TransportErrorKind::timedOut, 28),
         {Reason::noAnswer, std::nullopt, TransportError{TransportErrorKind::timedOut, 28}, 700}},
        {"offline", test_support::failure(TransportErrorKind::offline), answer(200),
         {Reason::noAnswer, std::nullopt, TransportError{TransportErrorKind::offline, 0}, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedClient client;
        client.script(pageURL(1), {c.first});
        client.script(pageURL(2), {c.second});
        const auto read = GitHubRuns::read(client, slug, token, now);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), c.failure);
    }
}

TEST(RunsRead, SendsNothingForARepositoryThatIsNotASafeSlug) {
    for (const char* repo : {"tidepool/../../user", "tidepool/shop?per_page=1", "tidepool", "../shop", ""}) {
        SCOPED_TRACE(repo);
        ScriptedClient client;
        const auto read = GitHubRuns::read(client, repo, token, now);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), (RunsReadFailure{RunsReadFailure::Reason::notARepository, std::nullopt, std::nullopt, 0}));
        EXPECT_TRUE(client.requests().empty());
    }
}

}  // namespace
}  // namespace quillmere
