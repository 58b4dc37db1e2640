/*
 * Checks AppDeadlines, which gathers dated deadlines for watched apps from WatchState: model
 * retirements, runtime ends, certificates, domain registrations and appleRequirement entries. It
 * decides which apps a deadline belongs to, marks dates that were kept from an earlier reading,
 * keeps those inside a window around now, and sorts them by date with ties kept in place. The
 * helpers build domain reports and apps, and ids flattens each deadline to its id plus day, so
 * order and dates are checked together.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/fetch/text/dates.hpp"
#include "core/watch/overview/app_deadlines.hpp"
#include "core/watch/overview/overview_catalogue.hpp"

namespace quillmere {
namespace {

const Date now = *civilDate(2026, 3, 2, 12);

// Moves now, which is at noon, by whole days.
Date inDays(int days) { return movedBy(now, std::chrono::days{days}); }

// Issuer and registrar are fixed; only host, apex and the two expiry dates vary.
DomainReport report(std::string host, std::string apex, std::optional<Date> certificate,
                    std::optional<Date> registration) {
    DomainReport made;
    made.host = std::move(host);
    made.apex = std::move(apex);
    made.certificateExpires = certificate;
    made.certificateIssuer = "Example CA";
    made.registrationExpires = registration;
    made.registrar = "Gandi";
    return made;
}

WatchedApp app(std::string name, std::vector<std::string> domains) {
    WatchedApp made;
    made.id = name + "-id";
    made.name = std::move(name);
    made.domains = std::move(domains);
    return made;
}

std::vector<std::string> ids(const std::vector<Deadline>& deadlines) {
    std::vector<std::string> found;
    for (const auto& deadline : deadlines) found.push_back(deadline.id() + "@" + Dates::dayString(deadline.date));
    return found;
}

// Deadlines come per app in order: models, then runtimes, then domains, with appleRequirement last
// and without an owner. A model listed twice in modelUses gives one deadline, and a model without
// a retirement row gives none. The runtime version is matched to lifecycle cycle "18", and its end
// is kept even though it lies before now, because collect does not trim by date. The certificate
// of shop.example.com falls 40 days after now.
TEST(AppDeadlines, CollectsModelsRuntimesAndDomainsPerAppThenApple) {
    auto shop = app("Shop", {"shop.example.com", "api.example.com"});
    shop.stack.models = {"gpt-4o", "claude-sonnet-4-5"};
    shop.stack.modelUses = {ModelUse{"gpt-4o", {{"src/ai.ts", 12}}}, ModelUse{"gpt-4o", {{"src/old.ts", 3}}}};
    shop.stack.runtimes = {RuntimeUse{"nodejs", "18.19.0", ".nvmrc", std::nullopt}};
    auto blog = app("Blog", {"blog.example.com", "blog.example.org"});
    blog.stack.services = {UsedService{ServiceRef::product("apple-developer", "app-store"), {}, std::nullopt,
                                       Reliance::degrades, false}};

    WatchState state;
    state.retirements["openai-deprecations"] = {
        RetirementRow{"gpt-4o", "2026-06-01", "or-later", "gpt-4.1", std::nullopt, "openai"}};
    state.lifecycles["nodejs"] = {Lifecycle{"18", "2022-04-19", "2025-04-30", std::nullopt}};
    state.domains["shop.example.com"] = report("shop.example.com", "example.com", inDays(40), inDays(200));
    state.domains["api.example.com"] = report("api.example.com", "example.com", inDays(41), inDays(200));
    state.domains["blog.example.com"] = report("blog.example.com", "example.com", inDays(10), inDays(200));
    state.readerEntries["apple-upcoming-requirements"] = {ReaderEntry{"2026-04-28", "Xcode 26 SDK", {}, std::nullopt, std::nullopt}};

    const auto collected = AppDeadlines::collect({shop, blog}, state, test_support::overviewCatalogue(), now);
    // One registration for the shared apex, from the first app's first domain under it, without an app; a
    // domain without a report gives nothing.
    EXPECT_EQ(ids(collected), (std::vector<std::string>{
                                  "modelRetirement:Shop:gpt-4o@2026-06-01",
                                  "runtimeEnd:Shop:Node.js 18@2025-04-30",
                                  "certificate:Shop:shop.example.com@2026-04-11",
                                  "domain:*:example.com@2026-09-18",
                                  "certificate:Shop:api.example.com@2026-04-12",
                                  "certificate:Blog:blog.example.com@2026-03-12",
                                  "appleRequirement:*:Xcode 26 SDK@2026-04-28",
                              }));
    // Evidence comes only from the first ModelUse of that model.
    EXPECT_EQ(collected[0].evidence, (std::vector<CodeLocation>{{"src/ai.ts", 12}}));
    // Sources come from the test catalogue's entries for each kind.
    EXPECT_EQ(collected[0].source, "https://platform.openai.com/docs/deprecations");
    EXPECT_EQ(collected[1].source, "https://endoflife.date/api/nodejs.json");
}

TEST(AppDeadlines, ADeadlineBelongsToItsAppARegistrationToTheAppsUnderItsDomainAndAppleToEveryApp) {
    // A domain deadline without an owner belongs to every app with a domain under that apex,
    // matched on whole labels, so "ample.com" belongs to nobody. An owned deadline belongs only to
    // the app it names, and appleRequirement belongs to every app, even one with no domains.
    const auto due = [](DeadlineKind kind, std::optional<std::string> owner, std::string subject) {
        return Deadline{kind, std::move(owner), std::move(subject), now, "exact", "", {}, std::nullopt, false};
    };
    const WatchedApp shop = app("Shop", {"shop.example.com"});
    const WatchedApp blog = app("Blog", {"example.org"});
    const WatchedApp notes = app("Notes", {});
    const struct {
        Deadline deadline;
        bool shop, blog, notes;
    } cases[] = {
        {due(DeadlineKind::certificate, "Shop", "shop.example.com"), true, false, false},
        {due(DeadlineKind::modelRetirement, "Notes", "gpt-4o"), false, false, true},
        {due(DeadlineKind::domain, std::nullopt, "example.com"), true, false, false},
        {due(DeadlineKind::domain, std::nullopt, "example.org"), false, true, false},
        {due(DeadlineKind::domain, std::nullopt, "ample.com"), false, false, false},
        {due(DeadlineKind::appleRequirement, std::nullopt, "Xcode 26 SDK"), true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deadline.id());
        EXPECT_EQ(AppDeadlines::belongsTo(c.deadline, shop), c.shop);
        EXPECT_EQ(AppDeadlines::belongsTo(c.deadline, blog), c.blog);
        EXPECT_EQ(AppDeadlines::belongsTo(c.deadline, notes), c.notes);
    }
}

TEST(AppDeadlines, ADateIsSaidToBeKeptFromAnEarlierReadingWhileWhatGivesItIsNotReadNow) {
    auto shop = app("Shop", {"shop.example.com"});
    shop.stack.models = {"gpt-4o"};
    shop.stack.runtimes = {RuntimeUse{"nodejs", "18.19.0", ".nvmrc", std::nullopt}};
    const std::string page = "https://platform.openai.com/docs/deprecations";
    const std::string lifecycle = "https://endoflife.date/api/nodejs.json";
    // Both sources read for a month up to `until`, going on from there only when that is now.
    const auto readUntil = [&](Date pageUntil, Date lifecycleUntil) {
        WatchState state;
        state.retirements["openai-deprecations"] = {
            RetirementRow{"gpt-4o", "2026-06-01", "or-later", "gpt-4.1", std::nullopt, "openai"}};
        state.lifecycles["nodejs"] = {Lifecycle{"18", "2022-04-19", "2026-04-30", std::nullopt}};
        state.domains["shop.example.com"] = report("shop.example.com", "example.com", inDays(40), inDays(200));
        // The domain report was read a day ago, which is the earlier reading the certificate and
        // registration fall back to when offline.
        state.domains["shop.example.com"].readAt = inDays(-1);
        state.reads.emplace();
        for (const auto& [url, until] : {std::pair{page, pageUntil}, std::pair{lifecycle, lifecycleUntil}}) {
            (*state.reads)[url] = SourceReads{{ReadStretch{inDays(-30), until}}};
            // Only a source read right up to now goes on a day past it, which keeps its deadlines
            // unmarked.
            if (until == now) (*state.reads)[url].goesOnUntil = inDays(1);
        }
        return state;
    };
    const Date eightDaysAgo = inDays(-8);
    const Date twoDaysAgo = inDays(-2);

    WatchState failing = readUntil(eightDaysAgo, now);
    // A recorded failure makes the model's date kept from eight days ago, with the flag true.
    failing.failing[page] = "HTTP 503";
    WatchState notSince = readUntil(now, twoDaysAgo);
    WatchState certificateKept = readUntil(now, now);
    // An unreadable certificate kept from three days ago marks only the certificate; the
    // registration stays confirmed.
    certificateKept.domains["shop.example.com"].problems = {std::string(DomainReader::certificateUnreadable)};
    certificateKept.domains["shop.example.com"].certificateKeptFrom = inDays(-3);
    WatchState offline = readUntil(eightDaysAgo, eightDaysAgo);
    // Offline, every deadline is marked: the page and lifecycle from their stretch end eight days
    // ago, and the certificate and registration from the report's read a day ago.
    offline.offline = true;

    using Kept = std::optional<EarlierReading>;
    // The flag is true where a failure, an unreadable certificate or offline is recorded, and
    // false where a source was just not read since. In the two-day case the runtime is kept from
    // two days ago with false.
    const struct {
        const char* name;
        WatchState state;
        // The model's, the runtime's, the certificate's and the registration's.
        std::vector<Kept> kept;
    } cases[] = {
        {"every source read now", readUntil(now, now), {{}, {}, {}, {}}},
        {"the deprecations page failing for 8 days",
         failing,
         {EarlierReading{eightDaysAgo, true}, {}, {}, {}}},
        {"the lifecycle not read for 2 days", notSince, {{}, EarlierReading{twoDaysAgo, false}, {}, {}}},
        {"the certificate unreadable since 3 days ago",
         certificateKept,
         {{}, {}, EarlierReading{inDays(-3), true}, {}}},
        {"offline for 8 days",
         offline,
         {EarlierReading{eightDaysAgo, true}, EarlierReading{eightDaysAgo, true}, EarlierReading{inDays(-1), true},
          EarlierReading{inDays(-1), true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto collected = AppDeadlines::collect({shop}, c.state, test_support::overviewCatalogue(), now);
        // ASSERT stops the case before the index loop if the four deadlines differ, since kept[at]
        // is matched to them by position.
        ASSERT_EQ(ids(collected), (std::vector<std::string>{"modelRetirement:Shop:gpt-4o@2026-06-01",
                                                              "runtimeEnd:Shop:Node.js 18@2026-04-30",
                                                              "certificate:Shop:shop.example.com@2026-04-11",
                                                              "domain:*:example.com@2026-09-18"}));
        for (std::size_t at = 0; at < collected.size(); ++at)
            EXPECT_EQ(collected[at].unconfirmed, c.kept[at]) << collected[at].id();
    }
}

TEST(AppDeadlines, KeepsWhatIsNotLongPastAndAtMost400DaysAhead) {
    const auto due = [](DeadlineKind kind, Date date) {
        return Deadline{kind, "Shop", std::string(rawValue(kind)), date, "exact", "", {}, std::nullopt, false};
    };
    // How far back a date is kept depends on its kind. Past model and runtime dates survive, even
    // 300 days back, while a certificate 3 days back is dropped. A domain exactly 24 hours back is
    // kept, and an appleRequirement 25 hours back is dropped. Ahead, exactly 400 days is kept and
    // one second more is not.
    const std::vector<Deadline> all = {
        due(DeadlineKind::certificate, inDays(-3)),
        due(DeadlineKind::modelRetirement, inDays(-3)),
        due(DeadlineKind::runtimeEnd, inDays(-300)),
        due(DeadlineKind::domain, movedBy(now, -std::chrono::hours{24})),
        due(DeadlineKind::appleRequirement, movedBy(now, -std::chrono::hours{25})),
        due(DeadlineKind::certificate, inDays(400)),
        due(DeadlineKind::certificate, movedBy(inDays(400), std::chrono::seconds{1})),
        due(DeadlineKind::modelRetirement, inDays(401)),
    };
    const auto kept = AppDeadlines::current(all, now);
    // Kept deadlines keep their input order.
    EXPECT_EQ(kept, (std::vector<Deadline>{all[1], all[2], all[3], all[5]}));
}

TEST(AppDeadlines, SortByDateKeepsTheCollectedOrderOfEqualDates) {
    const auto due = [](std::string subject, Date date) {
        return Deadline{DeadlineKind::certificate, std::nullopt, std::move(subject), date, "exact", "", {},
                        std::nullopt, false};
    };
    // The sort is stable: "c" and "b" fall on the same day and stay in the order they were given.
    const auto sorted = AppDeadlines::byDate({due("c", inDays(5)), due("a", inDays(2)), due("b", inDays(5)),
                                              due("d", inDays(-1))});
    std::vector<std::string> subjects;
    for (const auto& deadline : sorted) subjects.push_back(deadline.subject);
    EXPECT_EQ(subjects, (std::vector<std::string>{"d", "a", "c", "b"}));
}

TEST(AppDeadlines, RuntimeTablesCutNamesBeforeTheirParenthesisAndKeepTheFirstOfAnID) {
    auto catalogue = test_support::overviewCatalogue();
    Runtime python;
    python.id = "python";
    python.name = "Python";
    catalogue.runtimes.push_back(python);
    // again copies python, so both entries share the id "python".
    Runtime again = python;
    again.name = "Python (again)";
    again.source.url = "https://example.org/python.json";
    catalogue.runtimes.push_back(again);
    const auto tables = AppDeadlines::RuntimeTables::of(catalogue);
    EXPECT_EQ(tables.names, (std::map<std::string, std::string>{{"nodejs", "Node.js"}, {"python", "Python"}}));
    // A repeated runtime id is ignored whole: the first one has no lifecycle address, so there is none.
    EXPECT_EQ(tables.sources,
              (std::map<std::string, std::string>{{"nodejs", "https://endoflife.date/api/nodejs.json"}}));
}

}  // namespace
}  // namespace quillmere
