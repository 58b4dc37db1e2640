#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/engine/due_sources.hpp"
#include "core/watch/engine/offline_decision.hpp"
#include "core/watch/engine/refresh_rules.hpp"
#include "core/watch/engine/sleep_marks.hpp"
#include "core/watch/engine/vouched_time.hpp"

namespace quillmere {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::minutes;

const Date now = *civilDate(2026, 3, 2, 12);

TEST(DueSources, AsksTheFetcherWithEachPollRaisedToItsRolesFloorAndKeepsPlanOrder) {
    const std::vector<WatchedSource> plan = {
        {"https://www.githubstatus.com/api/v2/summary.json", SourceRole::status("github"), 300},
        {"https://www.githubstatus.com/history.atom", SourceRole::history("github"), 900},
        {"https://stripe.com/blog/changelog.rss", SourceRole::changelog(ServiceRef::vendor("stripe")), 3600},
        {"https://github.com/stripe/stripe-node/releases.atom", SourceRole::sdk("stripe", "npm:stripe"), 3600},
        {"https://platform.openai.com/docs/deprecations", SourceRole::reader("openai-deprecations"), 86400},
        {"https://endoflife.date/api/nodejs.json", SourceRole::lifecycle("node"), 86400},
    };
    std::vector<std::pair<std::string, double>> asked;
    const IsDue everyOther = [&](const std::string& url, double poll) {
        asked.emplace_back(url, poll);
        return asked.size() % 2 == 1;
    };

    const auto due = dueSources(plan, false, 600, 7200, everyOther);

    EXPECT_EQ(asked, (std::vector<std::pair<std::string, double>>{
                         {plan[0].url, 600}, {plan[1].url, 900}, {plan[2].url, 7200},
                         {plan[3].url, 7200}, {plan[4].url, 86400}, {plan[5].url, 86400}}));
    EXPECT_EQ(due, (std::vector<WatchedSource>{plan[0], plan[2], plan[4]}));

    asked.clear();
    EXPECT_EQ(dueSources(plan, true, 600, 7200, everyOther), plan);
    EXPECT_TRUE(asked.empty());
}

TEST(OfflineDecision, APassIsOfflineWhenNoServerAnsweredAndTheNetworkIsToBlame) {
    const FetchOutcome offline{FetchOutcome::Failed{"offline"}};
    const FetchOutcome unavailable{FetchOutcome::Failed{"HTTP 503"}};
    const FetchOutcome limited{FetchOutcome::Failed{"HTTP 429"}};
    const FetchOutcome missing{FetchOutcome::Failed{"HTTP 404"}};
    const FetchOutcome timedOut{FetchOutcome::Failed{"timed out"}};
    const FetchOutcome noHost{FetchOutcome::Failed{"host not found"}};
    const FetchOutcome refused{FetchOutcome::Failed{"network error 7"}};
    const FetchOutcome tooLarge{FetchOutcome::Failed{"response too large"}};
    const FetchOutcome notURL{FetchOutcome::Failed{"not a URL"}};
    const FetchOutcome unchanged{FetchOutcome::Unchanged{}};
    const std::string a = "https://status.a.test/api/v2/summary.json";
    const std::string a2 = "https://status.a.test/history.atom";
    const std::string b = "https://status.b.test/api/v2/summary.json";
    const std::string c = "https://c.test/changelog.rss";
    using Fetched = std::vector<std::pair<std::string, FetchOutcome>>;
    struct Case {
        const char* name;
        bool wasOffline;
        Fetched outcomes;
        bool expected;
    };
    const Case cases[] = {
        {"nothing fetched keeps offline", true, {}, true},
        {"nothing fetched keeps online", false, {}, false},
        {"every source offline", false, {{a, offline}, {b, offline}, {c, offline}}, true},
        {"one source, offline", false, {{a, offline}}, true},
        {"every source answered 503 or 429", false, {{a, unavailable}, {b, limited}}, false},
        {"every source timed out, on two hosts", false, {{a, timedOut}, {b, timedOut}}, true},
        {"no host found anywhere", false, {{a, noHost}, {b, noHost}, {c, noHost}}, true},
        {"connections refused and time-outs", false, {{a, refused}, {c, timedOut}}, true},
        {"one host that cannot be reached", false, {{a, noHost}, {a2, timedOut}}, false},
        {"one host that cannot be reached while offline", true, {{a, noHost}, {a2, timedOut}}, true},
        {"404s and hosts not found", false, {{a, missing}, {b, noHost}, {c, noHost}}, false},
        {"one answer among offline failures", true, {{a, offline}, {b, unchanged}, {c, offline}}, false},
        {"one 503 among offline failures", false, {{a, offline}, {b, unavailable}}, false},
        {"a body over the limit came from a server", false, {{a, tooLarge}, {b, noHost}}, false},
        {"an address that is not one sends nothing", false, {{a, notURL}, {b, noHost}}, false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        PassFailures failures;
        for (const auto& [url, outcome] : one.outcomes) failures.add(url, outcome);
        EXPECT_EQ(passIsOffline(one.wasOffline, static_cast<int>(one.outcomes.size()), failures), one.expected);
    }
}

TEST(RefreshRules, DomainsAreReadAgainAfterMoreThanADayAndEndpointsAfter299Seconds) {
    const auto readAgo = [](milliseconds age) {
        DomainReport report;
        report.host = "shop.example.com";
        report.readAt = now - age;
        return report;
    };
    DomainReport neverRead;
    neverRead.host = "shop.example.com";
    const auto dayOld = readAgo(seconds(86'400));
    const auto justOverADay = readAgo(milliseconds(86'400'500));
    const auto fresh = readAgo(seconds(60));

    // Read by a clock that ran ahead: waiting for the clock to reach that stamp would leave it unread as long.
    const auto readAhead = readAgo(-seconds(86'400 * 30));
    EXPECT_TRUE(domainNeedsReading(&readAhead, now, false));

    EXPECT_FALSE(domainNeedsReading(&dayOld, now, false));
    EXPECT_TRUE(domainNeedsReading(&justOverADay, now, false));
    EXPECT_FALSE(domainNeedsReading(&fresh, now, false));
    EXPECT_TRUE(domainNeedsReading(&fresh, now, true));
    EXPECT_TRUE(domainNeedsReading(&neverRead, now, false));
    EXPECT_TRUE(domainNeedsReading(nullptr, now, false));

    const auto checkedAgo = [](seconds age) {
        return std::vector<CheckResult>{CheckResult{now - seconds(3600), false, 503, 90, std::nullopt, std::nullopt},
                                        CheckResult{now - age, true, 200, 80, std::nullopt, std::nullopt}};
    };
    const auto at298 = checkedAgo(seconds(298));
    const auto at299 = checkedAgo(seconds(299));
    const std::vector<CheckResult> none;

    const auto checkedAhead = checkedAgo(-seconds(3600));
    EXPECT_TRUE(endpointNeedsCheck(&checkedAhead, now, false)) << "checked by a clock that ran ahead";

    EXPECT_FALSE(endpointNeedsCheck(&at298, now, false));
    EXPECT_TRUE(endpointNeedsCheck(&at298, now, true));
    EXPECT_TRUE(endpointNeedsCheck(&at299, now, false));
    EXPECT_TRUE(endpointNeedsCheck(&none, now, false));
    EXPECT_TRUE(endpointNeedsCheck(nullptr, now, false));
}

TEST(VouchedTime, TheServersVouchForTheEarliestTimeTheyAnsweredAndNeverForMoreThanTheClockSays) {
    const Date yearAhead = now + std::chrono::days(365);
    const struct {
        const char* what;
        std::optional<Date> before;
        std::vector<std::optional<Date>> sent;
        Date passAt;
        std::optional<Date> vouched;
    } cases[] = {
        {"the first answers", std::nullopt, {now - seconds(2), now + seconds(1), std::nullopt}, now, now - seconds(2)},
        {"nothing answered yet", std::nullopt, {std::nullopt}, now, std::nullopt},
        {"a pass stamped a year ahead", now - seconds(60), {now}, yearAhead, now},
        {"a pass a year ahead that nothing answered", now, {}, yearAhead, now},
        {"answers held in a cache for longer", now, {now - seconds(600)}, now + seconds(60), now},
        {"a clock set behind the servers'", now, {now + seconds(30)}, now - seconds(3600), now - seconds(3600)},
    };
    for (const auto& c : cases) EXPECT_EQ(vouchedAfterPass(c.before, c.sent, c.passAt), c.vouched) << c.what;
}

TEST(VouchedTime, AMomentHasComeByThePassOrALittleAfterTheLatestAnswerSentWhicheverIsLater) {
    const Date yearAhead = now + std::chrono::days(365);
    const struct {
        const char* what;
        std::vector<std::optional<Date>> sent;
        Date passAt;
        std::optional<Date> come;
    } cases[] = {
        {"the clock right", {now - seconds(2), now + seconds(1), std::nullopt}, now, now + seconds(1) + minutes(10)},
        {"no answer said when it was sent", {std::nullopt}, now, std::nullopt},
        {"nothing answered", {}, now, std::nullopt},
        {"a pass stamped a year ahead", {now}, yearAhead, yearAhead},
        {"a clock set a day behind the servers'", {now}, now - std::chrono::days(1), now + minutes(10)},
    };
    for (const auto& c : cases) EXPECT_EQ(comeAfterPass(c.sent, c.passAt), c.come) << c.what;
}

TEST(VouchedTime, APassReadsAtItsOwnTimeUnlessEveryServerSaysItsClockIsBehind) {
    const struct {
        const char* what;
        std::vector<std::optional<Date>> sent;
        Date passAt;
        Date readAt;
    } cases[] = {
        {"the clock right", {now - seconds(2), now + seconds(1), std::nullopt}, now, now},
        {"no answer said when it was sent", {std::nullopt}, now - std::chrono::days(1), now - std::chrono::days(1)},
        {"nothing answered", {}, now, now},
        {"a clock a few minutes slow", {now}, now - minutes(5), now - minutes(5)},
        {"a clock a day behind", {now + seconds(2), now, std::nullopt}, now - std::chrono::days(1), now},
        {"a hardware clock kept in local time, hours behind", {now}, now - std::chrono::hours(8), now},
        {"a clock a year behind", {now}, now - std::chrono::days(365), now},
        {"one server agrees with the clock", {now, now - std::chrono::days(1)}, now - std::chrono::days(1),
         now - std::chrono::days(1)},
        {"a clock ahead", {now}, now + std::chrono::days(1), now + std::chrono::days(1)},
    };
    for (const auto& c : cases) EXPECT_EQ(readAtAfterPass(c.sent, c.passAt), c.readAt) << c.what;
}

TEST(SleepMarks, MarksOnlyNewIncidentsThatCameAndWentWhileAsleep) {
    const DateInterval slept{now - seconds(8 * 3600), now - seconds(600)};
    const auto incident = [](std::string id, Date started, std::optional<Date> resolved) {
        Incident made;
        made.id = std::move(id);
        made.vendor = "stripe";
        made.started = started;
        made.updated = started;
        made.resolved = resolved;
        return made;
    };
    WatchState state;
    for (const auto& made : {
             incident("stripe:inside", slept.start + seconds(60), slept.end - seconds(60)),
             incident("stripe:exact", slept.start, slept.end),
             incident("stripe:known", slept.start + seconds(60), slept.end - seconds(60)),
             incident("stripe:open", slept.start + seconds(60), std::nullopt),
             incident("stripe:began-before", slept.start - seconds(1), slept.end - seconds(60)),
             incident("stripe:ended-after", slept.start + seconds(60), slept.end + seconds(1)),
         }) {
        state.incidents[made.id] = made;
    }
    state.whileAsleep = {"stripe:earlier"};

    markWhileAsleep(state, {"stripe:known"}, slept);

    EXPECT_EQ(state.whileAsleep, (std::set<std::string>{"stripe:earlier", "stripe:exact", "stripe:inside"}));
}

}  // namespace
}  // namespace quillmere
