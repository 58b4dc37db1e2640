#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/overview/check_signals.hpp"
#include "core/watch/overview/overview_catalogue.hpp"

namespace quillmere {
namespace {

const Date now = *civilDate(2026, 3, 2, 12);

Date minutesAgo(int minutes) { return movedBy(now, -std::chrono::minutes{minutes}); }

CheckResult single(Date at, bool ok) { return CheckResult{at, ok, ok ? 200 : 503, 120, std::nullopt, std::nullopt}; }
CheckResult run(Date from, Date at, bool ok, std::int64_t count) { return CheckResult{at, ok, 503, 90, from, count}; }

WatchedApp app(std::string name, std::vector<std::string> endpoints = {}) {
    WatchedApp made;
    made.id = name + "-id";
    made.name = std::move(name);
    made.endpoints = std::move(endpoints);
    return made;
}

SideSignal signal(std::string app, std::optional<ServiceRef> service, SideSignal::Outcome outcome, Date from, Date to,
                  std::string detail) {
    return SideSignal{std::move(app), std::move(service), outcome, from, to, std::move(detail)};
}

const auto passed = SideSignal::Outcome::passed;
const auto failed = SideSignal::Outcome::failed;

TEST(CheckSignals, ServiceChecksBecomeOneSignalPerRunOfEqualResults) {
    const auto stripe = ServiceRef::vendor("stripe");
    CheckSignals::CheckHistory checks;
    checks["svc|Shop|stripe"] = {
        single(minutesAgo(300), true),
        single(minutesAgo(280), true),            // 20 minutes later: the same run
        single(minutesAgo(250), true),            // exactly 30 minutes later: a new run
        run(minutesAgo(240), minutesAgo(200), false, 3),
        single(minutesAgo(190), false),
        single(minutesAgo(10), false),            // long after: a new run
    };
    const std::vector<SideSignal> expected = {
        signal("Shop", stripe, passed, minutesAgo(300), minutesAgo(280), "Quillmere's own checks of Stripe passed then"),
        signal("Shop", stripe, passed, minutesAgo(250), minutesAgo(250), "Quillmere's own checks of Stripe passed then"),
        signal("Shop", stripe, failed, minutesAgo(240), minutesAgo(190), "Quillmere's own check of Stripe failed 4 times"),
        signal("Shop", stripe, failed, minutesAgo(10), minutesAgo(10), "Quillmere's own check of Stripe failed once"),
    };
    EXPECT_EQ(CheckSignals::signals({app("Shop")}, checks, test_support::overviewCatalogue()), expected);
}

TEST(CheckSignals, CountsThatAddPastTheLargestNumberStayAtIt) {
    const auto stripe = ServiceRef::vendor("stripe");
    CheckSignals::CheckHistory checks;
    checks["svc|Shop|stripe"] = {run(minutesAgo(60), minutesAgo(50), false, INT64_MAX - 1),
                                 run(minutesAgo(40), minutesAgo(30), false, INT64_MAX)};
    checks["https://shop.example.com/health"] = {run(minutesAgo(60), minutesAgo(50), false, INT64_MAX),
                                                 single(minutesAgo(45), false)};
    const std::string most = std::to_string(INT64_MAX);
    const std::vector<SideSignal> expected = {
        signal("Shop", stripe, failed, minutesAgo(60), minutesAgo(30),
               "Quillmere's own check of Stripe failed " + most + " times"),
        signal("Shop", std::nullopt, failed, minutesAgo(60), minutesAgo(45),
               "Your /health check failed " + most + " times"),
    };
    EXPECT_EQ(CheckSignals::signals({app("Shop", {"https://shop.example.com/health"})}, checks,
                                    test_support::overviewCatalogue()),
              expected);
}

TEST(CheckSignals, ServiceKeysNameAGivenAppAndAServiceThatReads) {
    const std::vector<CheckResult> oneFailure = {single(minutesAgo(5), false)};
    CheckSignals::CheckHistory checks;
    checks["svc|Gone|stripe"] = oneFailure;             // no such app
    checks["svc|Shop|"] = oneFailure;                   // no service
    checks["svc|Shop"] = oneFailure;                    // no separator
    checks["svc|Shop|empty"] = {};                      // nothing recorded
    checks["svc|Tide|Pool|vercel/edge"] = oneFailure;   // an app whose name holds the separator
    checks["svc|Shop|acme"] = oneFailure;               // a vendor the catalogue lacks shows its id
    const auto found =
        CheckSignals::signals({app("Shop"), app("Tide|Pool")}, checks, test_support::overviewCatalogue());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].app, "Shop");
    EXPECT_EQ(found[0].detail, "Quillmere's own check of acme failed once");
    EXPECT_EQ(found[1].app, "Tide|Pool");
    EXPECT_EQ(found[1].service, ServiceRef::product("vercel", "edge"));
    EXPECT_EQ(found[1].detail, "Quillmere's own check of Vercel \u00B7 Edge Config failed once");
}

TEST(CheckSignals, EndpointChecksGiveOneFailedSignalPerRunOfFailures) {
    const std::string health = "https://shop.example.com/health";
    CheckSignals::CheckHistory checks;
    checks[health] = {single(minutesAgo(60), true), run(minutesAgo(50), minutesAgo(40), false, 2),
                      single(minutesAgo(35), false), single(minutesAgo(30), true), single(minutesAgo(5), false)};
    checks["https://shop.example.com"] = {single(minutesAgo(60), true)};
    checks["svc|Shop|stripe"] = {single(minutesAgo(20), true)};
    const auto found = CheckSignals::signals({app("Shop", {health, "https://shop.example.com", "https://unchecked"})},
                                             checks, test_support::overviewCatalogue());
    const std::vector<SideSignal> expected = {
        signal("Shop", ServiceRef::vendor("stripe"), passed, minutesAgo(20), minutesAgo(20),
               "Quillmere's own checks of Stripe passed then"),
        signal("Shop", std::nullopt, failed, minutesAgo(50), minutesAgo(35), "Your /health check failed 3 times"),
        signal("Shop", std::nullopt, failed, minutesAgo(5), minutesAgo(5), "Your /health check failed once"),
    };
    EXPECT_EQ(found, expected);
}

// Failures with nothing checked between them (the program wasn't running) are not one long failure: a run of
// failures is joined as a service's run is.
TEST(CheckSignals, EndpointFailuresApartByUncheckedTimeAreRunsOfTheirOwn) {
    const std::string status = "https://shop.example.com/status";
    const Date dayOne = movedBy(now, -std::chrono::days{9});
    CheckSignals::CheckHistory checks;
    checks[status] = {
        run(dayOne, movedBy(dayOne, std::chrono::minutes{20}), false, 4),
        single(minutesAgo(90), false),  // nine days later
        single(minutesAgo(61), false),  // 29 minutes later: the same run
        single(minutesAgo(31), false),  // exactly 30 minutes later: a new run
    };
    const std::vector<SideSignal> expected = {
        signal("Shop", std::nullopt, failed, dayOne, movedBy(dayOne, std::chrono::minutes{20}),
               "Your /status check failed 4 times"),
        signal("Shop", std::nullopt, failed, minutesAgo(90), minutesAgo(61), "Your /status check failed 2 times"),
        signal("Shop", std::nullopt, failed, minutesAgo(31), minutesAgo(31), "Your /status check failed once"),
    };
    EXPECT_EQ(CheckSignals::endpointSignals({app("Shop", {status})}, checks), expected);
}

TEST(CheckSignals, EndpointLabelIsThePathElseTheHostElseTheText) {
    struct Case {
        const char* endpoint;
        const char* label;
    };
    const Case cases[] = {
        {"https://shop.example.com/api/health?full=1", "/api/health"},
        {"https://shop.example.com/", "shop.example.com"},
        {"https://shop.example.com", "shop.example.com"},
        {"shop.example.com/health", "shop.example.com/health"},
        {"not an address", "not an address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        EXPECT_EQ(CheckSignals::endpointLabel(c.endpoint), c.label);
    }
}

}  // namespace
}  // namespace quillmere
