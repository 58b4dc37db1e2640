#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/connectors/github_runs.hpp"

#include "test_paths.hpp"

namespace quillmere {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(QUILLMERE_FIXTURES_DIR) + "/connectors/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string originWith(const std::string& url) {
    return "[core]\n\trepositoryformatversion = 0\n\tbare = false\n[remote \"origin\"]\n\turl = " + url +
           "\n\tfetch = +refs/heads/*:refs/remotes/origin/*\n[branch \"main\"]\n\tremote = origin\n";
}

TEST(GitHubRuns, FindsTheRepositoryOfTheOriginRemote) {
    struct Case {
        const char* name;
        std::string config;
        std::optional<std::string> slug;
    };
    const Case cases[] = {
        {"scp form with .git", originWith("git@github.com:tidepool/shop.git"), "tidepool/shop"},
        {"web form without .git", originWith("https://github.com/tidepool/shop"), "tidepool/shop"},
        {"web form with a user name and .git", originWith("https://maren@github.com/tidepool/shop.git"),
         "tidepool/shop"},
        {"ssh address", originWith("ssh://git@github.com/tidepool/shop.git"), "tidepool/shop"},
        {"dots, dashes and underscores", originWith("git@github.com:tide-pool/shop_web.v2.git"),
         "tide-pool/shop_web.v2"},
        {"a trailing slash", originWith("https://github.com/tidepool/shop/"), std::nullopt},
        {"another host", originWith("git@gitlab.com:tidepool/shop.git"), std::nullopt},
        {"the host's dots are literal", originWith("https://githubxcom/tidepool/shop"), std::nullopt},
        {"a path too deep", originWith("https://github.com/tidepool/shop/tree/main"), std::nullopt},
        {"no spaces around =", "[remote \"origin\"]\nurl=git@github.com:tidepool/shop.git\n", "tidepool/shop"},
        {"other remotes first",
         "[remote \"upstream\"]\n\turl = git@github.com:vendor/shop.git\n[remote \"origin\"]\n\turl = "
         "git@github.com:tidepool/shop.git\n",
         "tidepool/shop"},
        {"the url sits under another remote only",
         "[remote \"upstream\"]\n\turl = git@github.com:vendor/shop.git\n[remote \"origin\"]\n\tfetch = x\n",
         std::nullopt},
        {"a section after origin ends it", "[remote \"origin\"]\n[branch \"main\"]\n\turl = git@github.com:a/b.git\n",
         std::nullopt},
        {"the first url line decides",
         "[remote \"origin\"]\n\turl = git@gitlab.com:a/b.git\n\turl = git@github.com:tidepool/shop.git\n", std::nullopt},
        {"an origin header spelled differently", "[remote  \"origin\"]\n\turl = git@github.com:a/b.git\n",
         std::nullopt},
        {"no configuration", "", std::nullopt},
        {"line ends of CR and LF",
         "[core]\r\n\tbare = false\r\n[remote \"origin\"]\r\n\turl = git@github.com:tidepool/shop.git\r\n\tfetch = "
         "+refs/heads/*:refs/remotes/origin/*\r\n",
         "tidepool/shop"},
        {"CR and LF without .git", "[remote \"origin\"]\r\n\turl = https://github.com/tidepool/shop\r\n",
         "tidepool/shop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GitHubRuns::repo(c.config), c.slug);
    }
}

TEST(GitHubRuns, RefusesARepositoryThatCouldChangeTheRequestPath) {
    const char* const urls[] = {
        "git@github.com:tidepool/...git",             // the repository ".." once ".git" is dropped
        "git@github.com:tidepool/..git",              // the repository "."
        "https://github.com/../shop",                 // the owner ".."
        "https://github.com/tidepool/shop?tab=readme",
        "https://github.com/tidepool/shop#readme",
        "https://github.com/tide%2Fpool/shop",
        "https://github.com/tide pool/shop",
        "git@github.com:tidepool/caf\u00e9.git",
        "git@github.com:tidepool/shop\\x",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        EXPECT_EQ(GitHubRuns::repo(originWith(url)), std::nullopt);
    }
    EXPECT_TRUE(GitHubRuns::isRepositorySlug("tidepool/shop"));
    EXPECT_TRUE(GitHubRuns::isRepositorySlug("a/.github"));
    for (const char* slug : {"tidepool", "tidepool/", "/shop", "tidepool/shop/x", "./shop", "tidepool/..", ""}) {
        EXPECT_FALSE(GitHubRuns::isRepositorySlug(slug)) << slug;
    }
}

TEST(GitHubRuns, TakesTheSlugOnlyFromAnAddressWhoseOwnHostIsTheCodeHost) {
    struct Case {
        const char* url;
        std::string_view host;
        std::optional<std::string> slug;
    };
    const Case cases[] = {
        // The code host's name inside a longer host, in the path, or after another host.
        {"https://notgithub.com/acme/app.git", defaultCodeHost, std::nullopt},
        {"https://github.com.evil.example/acme/app", defaultCodeHost, std::nullopt},
        {"https://evil.example/github.com/acme/app", defaultCodeHost, std::nullopt},
        {"git@gitlab.com:github.com/acme/app.git", defaultCodeHost, std::nullopt},
        {"https://github.com@evil.example/acme/app", defaultCodeHost, std::nullopt},
        {"ssh://git@evil.example/github.com:acme/app.git", defaultCodeHost, std::nullopt},
        {"evil/github.com:acme/app", defaultCodeHost, std::nullopt},
        {"https://git.example.com:8443/acme/app", "example.com:8443", std::nullopt},
        {"https://example.com:9443/acme/app", "example.com:8443", std::nullopt},
        {"https:///acme/app", defaultCodeHost, std::nullopt},
        {"github.com/acme/app", defaultCodeHost, std::nullopt},
        // The code host itself, in either form, any letter case, with a user or a port.
        {"https://example.com:8443/acme/app.git", "example.com:8443", "acme/app"},
        {"https://GitHub.com/acme/app", defaultCodeHost, "acme/app"},
        {"ssh://git@github.com:22/acme/app.git", defaultCodeHost, "acme/app"},
        {"git+ssh://git@github.com/acme/app", defaultCodeHost, "acme/app"},
        {"https://maren:secret@github.com/acme/app", defaultCodeHost, "acme/app"},
        {"github.com:acme/app.git", defaultCodeHost, "acme/app"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(GitHubRuns::repo(originWith(c.url), c.host), c.slug);
    }
}

TEST(GitHubRuns, TheHostIsASetting) {
    const std::string config = originWith("git@git.example.org:team/app.git");
    EXPECT_EQ(GitHubRuns::repo(config, "git.example.org"), "team/app");
    EXPECT_EQ(GitHubRuns::repo(config), std::nullopt);
    EXPECT_EQ(GitHubRuns::repo(originWith("git@github.com:team/app.git"), "git.example.org"), std::nullopt);
}

TEST(GitHubRuns, AddressesAPageByTheUTCDayOfTheWindowStart) {
    // Half past midnight at UTC+02:00 is still the previous day in UTC.
    const Date since = *parseISO8601("2025-03-06T00:30:00+02:00");
    EXPECT_EQ(GitHubRuns::url("tidepool/shop", since, 2),
              "https://api.github.com/repos/tidepool/shop/actions/runs?per_page=100&page=2&created=%3E%3D2025-03-05");
    EXPECT_EQ(GitHubRuns::url("tidepool/shop", *civilDate(2025, 3, 6, 23, 59, 59), 1, "https://ghe.example.org/api/v3"),
              "https://ghe.example.org/api/v3/repos/tidepool/shop/actions/runs?per_page=100&page=1&created=%3E%3D2025-03-06");
}

TEST(GitHubRuns, SendsExactlyTheThreeHeaders) {
    EXPECT_EQ(GitHubRuns::headers("ghp_16C7e42F292c6912E7710c838347Ae178B4a"),
              (HTTPHeaders{{"Authorization", "Bearer ghp_16C7e42F292c6912E7710c838347Ae178B4a"},
                           {"Accept", "application/vnd.github+json"},
                           {"X-GitHub-Api-Version", "2022-11-28"}}));
}

TEST(GitHubRuns, ReadsTheTotalOnlyAsAWholeNumberOfAnObject) {
    struct Case {
        const char* body;
        std::optional<std::int64_t> total;
    };
    const Case cases[] = {
        {R"({"total_count":250,"workflow_runs":[]})", 250},
        {R"({"total_count":0})", 0},
        {R"({"total_count":"250"})", std::nullopt},
        {R"({"total_count":2.5})", std::nullopt},
        {R"({"total_count":null})", std::nullopt},
        {R"({"total_count":18446744073709551615})", std::nullopt},
        {R"({"workflow_runs":[]})", std::nullopt},
        {R"([{"total_count":1}])", std::nullopt},
        {"<html><body>Sign in to the guest network</body></html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(GitHubRuns::total(c.body), c.total) << c.body;
    EXPECT_EQ(GitHubRuns::total(fixture("workflow_runs_page.json")), 3);
}

TEST(GitHubRuns, ReadsAPageOfRunsEarliestFirst) {
    const auto runs = GitHubRuns::parse(fixture("workflow_runs_page.json"));
    ASSERT_TRUE(runs);
    EXPECT_EQ(*runs, (std::vector<WorkflowRun>{
                         {"CI", "success", *civilDate(2025, 3, 2, 16, 40), *civilDate(2025, 3, 2, 16, 44, 31),
                          "https://github.com/tidepool/shop/actions/runs/13601112042"},
                         {"CI", "failure", *civilDate(2025, 3, 3, 7, 3, 20), *civilDate(2025, 3, 3, 7, 6, 55),
                          "https://github.com/tidepool/shop/actions/runs/13618830451"},
                         {"Deploy", std::nullopt, *civilDate(2025, 3, 3, 9, 12, 40), *civilDate(2025, 3, 3, 9, 14, 2),
                          "https://github.com/tidepool/shop/actions/runs/13620471118"},
                     }));
}

TEST(GitHubRuns, ReadsEachRunLeniently) {
    const Date start = *civilDate(2025, 3, 2, 10);
    struct Case {
        const char* name;
        const char* run;
        std::optional<WorkflowRun> expected;
    };
    const Case cases[] = {
        {"created_at stands in for a null start", R"({"run_started_at":null,"created_at":"2025-03-02T10:00:00Z"})",
         WorkflowRun{"Workflow", std::nullopt, start, start, std::nullopt}},
        {"and for a start that does not read",
         R"({"run_started_at":"soon","created_at":"2025-03-02T10:00:00Z","updated_at":"2025-03-02T10:05:00Z"})",
         WorkflowRun{"Workflow", std::nullopt, start, start + seconds(300), std::nullopt}},
        {"an update before the start ends the run at its start",
         R"({"run_started_at":"2025-03-02T10:00:00Z","updated_at":"2025-03-02T09:00:00Z"})",
         WorkflowRun{"Workflow", std::nullopt, start, start, std::nullopt}},
        {"a mail-style date reads", R"({"created_at":"Sun, 02 Mar 2025 10:00:00 GMT","name":"Nightly"})",
         WorkflowRun{"Nightly", std::nullopt, start, start, std::nullopt}},
        {"fields of another kind count as absent",
         R"({"created_at":"2025-03-02T10:00:00Z","name":7,"conclusion":false,"html_url":["x"]})",
         WorkflowRun{"Workflow", std::nullopt, start, start, std::nullopt}},
        // A run is never shown without a name.
        {"an empty name gives the workflow's file name",
         R"({"created_at":"2025-03-02T10:00:00Z","name":"","path":".github/workflows/deploy.yml"})",
         WorkflowRun{"deploy.yml", std::nullopt, start, start, std::nullopt}},
        {"a blank name without a path", R"({"created_at":"2025-03-02T10:00:00Z","name":" \t\n","path":"dir/"})",
         WorkflowRun{"Workflow", std::nullopt, start, start, std::nullopt}},
        {"a run without a date is skipped", R"({"name":"CI","conclusion":"success","updated_at":"2025-03-02T10:00:00Z"})",
         std::nullopt},
        {"a start given as a number is no date", R"({"run_started_at":1740909600})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = GitHubRuns::parse(std::string(R"({"total_count":1,"workflow_runs":[)") + c.run + "]}");
        ASSERT_TRUE(runs);
        EXPECT_EQ(*runs, c.expected ? std::vector<WorkflowRun>{*c.expected} : std::vector<WorkflowRun>{});
    }
}

TEST(GitHubRuns, RunsStartingTogetherKeepTheAnswersOrder) {
    const auto runs = GitHubRuns::parse(R"({"workflow_runs":[
        {"name":"Lint","run_started_at":"2025-03-02T10:00:00Z"},
        {"name":"Build","run_started_at":"2025-03-02T09:00:00Z"},
        {"name":"Test","run_started_at":"2025-03-02T10:00:00Z"},
        {"name":"Docs","run_started_at":"2025-03-02T10:00:00Z"}]})");
    ASSERT_TRUE(runs);
    std::vector<std::string> names;
    for (const auto& run : *runs) names.push_back(run.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Build", "Lint", "Test", "Docs"}));
}

TEST(GitHubRuns, OnlyAnObjectWithAListOfRunObjectsIsAnAnswer) {
    const char* const bodies[] = {
        "<!DOCTYPE html><html><head><title>Guest Wi-Fi</title></head><body>Accept the terms</body></html>",
        R"({"message":"Bad credentials","documentation_url":"https://docs.github.com/rest","status":"401"})",
        R"({"total_count":3})",
        R"({"workflow_runs":{"name":"CI"}})",
        R"({"workflow_runs":[{"name":"CI","created_at":"2025-03-02T10:00:00Z"},"CI"]})",
        R"({"workflow_runs":null})",
        R"([{"name":"CI","created_at":"2025-03-02T10:00:00Z"}])",
        R"({"total_count":3,"workflow_runs":[)",
        "",
    };
    for (const char* body : bodies) EXPECT_EQ(GitHubRuns::parse(body), std::nullopt) << body;
    EXPECT_EQ(GitHubRuns::parse(R"({"total_count":0,"workflow_runs":[]})"), std::vector<WorkflowRun>{});
}

// Signals over a window of nine days from `from`.
const Date from = *civilDate(2025, 3, 1);
const Date to = from + hours(24 * 9);

WorkflowRun ran(const char* name, std::optional<std::string> conclusion, Date started, Date ended) {
    return WorkflowRun{name, std::move(conclusion), started, ended, std::nullopt};
}
SideSignal quiet(Date start, Date end) {
    return {"Shop", GitHubRuns::service(), SideSignal::Outcome::noActivity, start, end, "No workflow runs then"};
}
SideSignal passed(Date start, Date end) {
    return {"Shop", GitHubRuns::service(), SideSignal::Outcome::passed, start, end, "Your workflow runs passed then"};
}
SideSignal failed(const std::string& name, Date start, Date end) {
    return {"Shop", GitHubRuns::service(), SideSignal::Outcome::failed, start, end,
            "Your workflow \u201c" + name + "\u201d failed"};
}

TEST(GitHubRuns, FoldsTheRunsOfAWindowIntoSignals) {
    const Date a = from + hours(24);
    const Date b = a + seconds(600);
    struct Case {
        const char* name;
        std::vector<WorkflowRun> runs;
        bool complete;
        std::vector<SideSignal> signals;
        // Where the window the signals speak for starts; it ends at `to`.
        Date covered = from;
    };
    const Case cases[] = {
        {"no runs in a complete window", {}, true, {quiet(from, to)}},
        {"no runs in an incomplete window", {}, false, {quiet(from, to)}},
        {"a gap of 899 s is no gap",
         {ran("CI", "success", a, b), ran("CI", "success", b + seconds(899), to)},
         true,
         {quiet(from, a), passed(a, b), passed(b + seconds(899), to)}},
        {"a gap of 900 s is",
         {ran("CI", "success", a, b), ran("CI", "success", b + seconds(900), to - seconds(899))},
         true,
         {quiet(from, a), passed(a, b), quiet(b, b + seconds(900)), passed(b + seconds(900), to - seconds(899))}},
        {"the failing conclusions",
         {ran("CI", "failure", from, a), ran("Deploy", "timed_out", a, b), ran("Nightly", "startup_failure", b, to)},
         true,
         {failed("CI", from, a), failed("Deploy", a, b), failed("Nightly", b, to)}},
        {"other conclusions and none say nothing but move the cursor",
         {ran("CI", "cancelled", from, a), ran("CI", std::nullopt, a, b), ran("CI", "Success", b, to - seconds(900))},
         true,
         {quiet(to - seconds(900), to)}},
        {"a short run inside a long one adds no gap",
         {ran("Build", "success", from, b + hours(2)), ran("Lint", "failure", a, b), ran("Docs", "success", b + hours(2), to)},
         true,
         {passed(from, b + hours(2)), failed("Lint", a, b), passed(b + hours(2), to)}},
        {"incomplete: nothing is said before the earliest run read",
         {ran("CI", "success", from + hours(72), from + hours(73))},
         false,
         {passed(from + hours(72), from + hours(73)), quiet(from + hours(73), to)},
         from + hours(72)},
        {"complete: the time before the earliest run is quiet",
         {ran("CI", "success", from + hours(72), from + hours(73))},
         true,
         {quiet(from, from + hours(72)), passed(from + hours(72), from + hours(73)), quiet(from + hours(73), to)}},
        {"incomplete with a run from before the window keeps the window start",
         {ran("CI", "success", from - hours(1), from - seconds(1)), ran("CI", "success", a, b)},
         false,
         {quiet(from, a), passed(a, b), quiet(b, to)}},
        {"a run begun before the window and ended in it starts at its own start",
         {ran("CI", "failure", from - hours(1), from + seconds(600))},
         true,
         {failed("CI", from - hours(1), from + seconds(600)), quiet(from + seconds(600), to)}},
        {"runs wholly outside the window are passed over",
         {ran("Old", "failure", from - hours(2), from - hours(1)), ran("Late", "failure", to + seconds(1), to + hours(1))},
         true,
         {quiet(from, to)}},
        {"a run starting exactly at the end still counts",
         {ran("CI", "failure", to, to + seconds(60))},
         true,
         {quiet(from, to), failed("CI", to, to + seconds(60))}},
        {"runs starting together keep their order",
         {ran("Test", "failure", a, b), ran("Lint", "failure", a, a + seconds(60))},
         true,
         {quiet(from, a), failed("Test", a, b), failed("Lint", a, a + seconds(60)), quiet(b, to)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SideSignal> expected = c.signals;
        for (SideSignal& signal : expected) signal.window = ReadWindow{c.covered, to};
        EXPECT_EQ(GitHubRuns::signals(c.runs, "Shop", from, to, c.complete), expected);
    }
}

}  // namespace
}  // namespace quillmere
