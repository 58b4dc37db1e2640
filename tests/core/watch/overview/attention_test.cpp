/*
 * Tests the attention overview: the level each incident, change and deadline gets, the items list
 * built from all three, the stable merge sort behind the ordering, and the mail item built from
 * domain reports. Small builders make one fixture per kind, and each builder's defaults give a
 * Shop app that uses Stripe. Each case then changes only the fields it tests. Every level is
 * measured against a fixed noon on 2 March 2026, read in the London calendar unless a case
 * supplies another calendar or moment.
 */
#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/domain/domain_reader.hpp"
#include "core/watch/overview/attention.hpp"
#include "core/watch/overview/mail_item.hpp"
#include "core/watch/overview/stable_merge_sort.hpp"
#include "core/watch/overview/stripe_catalogue.hpp"

namespace quillmere {
namespace {

using Kind = AttentionItem::Kind;

// Every date falls in 2026 and defaults to noon. The summer-time cases below read these dates as
// UTC instants. The optional is dereferenced unchecked, so only real calendar dates may be passed.
Date at(int month, int day, int hour = 12, int minute = 0) { return *civilDate(2026, month, day, hour, minute); }

// This is the reference moment for the incident and items tests. The deadline table can replace it
// per case.
const Date now = at(3, 2);
// The deadline cases rely on this zone, which moves to summer time on 29 March 2026.
const Calendar london = *Calendar::inZone("Europe/London");

Catalogue catalogue() { return test_support::stripeCatalogue(); }

// The defaults describe an open, customer-facing incident that affects Shop and names known
// components. The cases override single fields with designated initializers, which must appear in
// declaration order, so reordering these members would break those cases.
struct IncidentCase {
    IncidentVerdict verdict = IncidentVerdict::affecting("It calls the API.");
    bool customerFacing = true;
    bool componentsKnown = true;
    bool maintenance = false;
    std::optional<Date> resolved = std::nullopt;
    std::string vendor = "stripe";
    bool whileAsleep = false;
    Date started = at(3, 2, 10);
};

// The incident id is the vendor plus ":inc-1", so the two vendors in the items test get distinct
// ids. The last update is fixed at 11:00 on 2 March, and that is the date the items test expects
// on incident items.
IncidentAssessment assessed(const IncidentCase& c) {
    Incident incident;
    incident.id = c.vendor + ":inc-1";
    incident.vendor = c.vendor;
    incident.title = "Elevated error rates";
    incident.started = c.started;
    incident.updated = at(3, 2, 11);
    incident.resolved = c.resolved;
    incident.isMaintenance = c.maintenance;
    return IncidentAssessment{incident,         "Shop",          c.verdict,    {ServiceRef::vendor(c.vendor)},
                              c.componentsKnown, c.customerFacing, c.whileAsleep};
}

// Only the id, verdict and date vary. The title is "stripe-node " plus the id, which is why the
// expected change title reads "stripe-node v17.0.0".
ChangeAssessment judged(ChangeVerdict verdict, std::optional<Date> date = at(2, 20), std::string id = "v17.0.0") {
    ChangeEntry entry{id, ServiceRef::vendor("stripe"), "npm:stripe", "17.0.0", "stripe-node " + id, date,
                      std::nullopt, ""};
    return ChangeAssessment{entry, "Shop", std::move(verdict), {}};
}

// This builds a model-retirement deadline for Shop. The subject becomes part of both the item id
// and the title, so passing distinct subjects keeps items apart.
Deadline due(Date date, bool renewsItself = false, std::string subject = "gpt-4o") {
    return Deadline{DeadlineKind::modelRetirement, "Shop", std::move(subject), date, "exact", "", {}, std::nullopt,
                    renewsItself};
}

// An incident that affects Shop and faces customers is act-now while open or resolved after now.
// It drops to this-week once it is over within the eight-day week, and to fyi before that. A
// "might have" verdict is one level lower, and maintenance or unnamed components push it to fyi.
// London in February is on UTC, so the day boundary at the start of 23 February matches the UTC
// times used here.
TEST(Attention, IncidentLevelByVerdictAudienceAndActivity) {
    const auto mightHave = IncidentVerdict::mightHave("It names no components.");
    const struct {
        const char* name;
        IncidentCase c;
        Level level;
    } cases[] = {
        {"affecting, customer-facing, open", {}, Level::actNow},
        {"affecting, customer-facing, resolved after now", {.resolved = at(3, 2, 13)}, Level::actNow},
        {"affecting, customer-facing, over", {.resolved = at(3, 2, 11)}, Level::thisWeek},
        // The week is the last eight days, today among them: from the start of 23 February.
        {"affecting, over on the week's first day", {.resolved = at(2, 23, 1), .started = at(2, 22, 22)},
         Level::thisWeek},
        {"affecting, over the day before the week", {.resolved = at(2, 22, 23), .started = at(2, 22, 22)},
         Level::fyi},
        {"affecting, over 10 days ago", {.resolved = at(2, 20, 13), .started = at(2, 20, 10)}, Level::fyi},
        {"affecting, code hosting only", {.customerFacing = false}, Level::fyi},
        {"affecting, while asleep", {.whileAsleep = true}, Level::actNow},
        {"might have, open", {.verdict = mightHave}, Level::thisWeek},
        {"might have, over", {.verdict = mightHave, .resolved = at(3, 2, 11)}, Level::fyi},
        {"might have, maintenance", {.verdict = mightHave, .maintenance = true}, Level::fyi},
        {"might have, no components named", {.verdict = mightHave, .componentsKnown = false}, Level::fyi},
        {"might have, not customer-facing", {.verdict = mightHave, .customerFacing = false}, Level::fyi},
        {"not you", {.verdict = IncidentVerdict::notYou("Shop uses none of it.")}, Level::fyi},
    };
    for (const auto& [name, c, level] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Attention::level(assessed(c), now, london), level);
    }
}

// A change's level depends on its verdict alone, with no moment or calendar. Only breaksYou lifts
// it above fyi.
TEST(Attention, OnlyABreakingReleaseNeedsTheUserThisWeek) {
    EXPECT_EQ(Attention::level(judged(ChangeVerdict::breaksYou("Removed x", "x", {{"a.ts", 1}}))), Level::thisWeek);
    EXPECT_EQ(Attention::level(judged(ChangeVerdict::needsLook("It mentions webhooks."))), Level::fyi);
    EXPECT_EQ(Attention::level(judged(ChangeVerdict::doesntTouch("Nothing in it names code Shop calls."))), Level::fyi);
}

// Days are counted between calendar dates in the given zone, never from elapsed hours. A deadline
// 7 days away or fewer, or already past, is act-now, 8 to 30 days is this-week, and 31 or more is
// fyi. A self-renewing deadline is act-now at 3 days or when past, this-week at 14 and fyi at 15.
// In the last case, 5 April 23:30 UTC is 6 April 00:30 in London, 15 days after 22 March, so the
// result is fyi. In UTC the gap would be 14 days.
TEST(Attention, DeadlineLevelCountsCalendarDaysInTheGivenZone) {
    const struct {
        const char* name;
        Date now;
        Deadline deadline;
        // Each case carries its own calendar, so one table covers both London and UTC counting.
        const Calendar calendar;
        Level level;
    } cases[] = {
        {"7 days", now, due(at(3, 9)), london, Level::actNow},
        {"8 days", now, due(at(3, 10)), london, Level::thisWeek},
        {"30 days", now, due(at(4, 1)), london, Level::thisWeek},
        {"31 days", now, due(at(4, 2)), london, Level::fyi},
        {"yesterday", now, due(at(3, 1)), london, Level::actNow},
        {"long past", now, due(at(1, 1)), london, Level::actNow},
        {"later today", now, due(at(3, 2, 23, 59)), london, Level::actNow},
        {"23 hours ahead, tomorrow", now, due(at(3, 3, 11)), london, Level::actNow},
        {"self-renewing, 15 days", now, due(at(3, 17), true), london, Level::fyi},
        {"self-renewing, 14 days", now, due(at(3, 16), true), london, Level::thisWeek},
        {"self-renewing, 3 days", now, due(at(3, 5), true), london, Level::actNow},
        {"self-renewing, past", now, due(at(2, 5), true), london, Level::actNow},
        // Clocks go forward on 29 March: 23:30 UTC on 4 April is already 5 April in London, 8 days on.
        {"across summer time, London", at(3, 28), due(at(4, 4, 23, 30)), london, Level::thisWeek},
        {"across summer time, UTC", at(3, 28), due(at(4, 4, 23, 30)), Calendar::utc(), Level::actNow},
        // 7 days and 1 hour apart, but 8 calendar days.
        {"calendar days, not elapsed hours", at(3, 28, 23, 30), due(at(4, 5, 0, 30)), london, Level::thisWeek},
        {"self-renewing across summer time", at(3, 22, 23, 30), due(at(4, 5, 23, 30), true), london, Level::fyi},
    };
    // The binding is named moment so that it does not shadow the file-level now.
    for (const auto& [name, moment, deadline, calendar, level] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Attention::level(deadline, moment, calendar), level);
    }
}

// Both incidents are act-now and share one update time, so they keep their input order. Stripe
// takes its display name from the catalogue, while the unknown vendor "nobody" is shown as given.
// The studio-wide deadline has no app: its id puts "*" in the app slot and its title is prefixed
// "Apple:". It is 18 days away, so it is this-week, described as "in 2 weeks". The undated
// breaking change comes last in this-week.
TEST(Attention, ItemsCarryTheirIdFormsTitlesAndDetails) {
    const auto breaks = ChangeVerdict::breaksYou("Removed charges.create", "charges.create", {{"src/pay.ts", 12}});
    // A missing app marks the deadline as studio-wide rather than tied to one app.
    Deadline studioWide{DeadlineKind::appleRequirement, std::nullopt, "Privacy manifests", at(3, 20), "exact", "",
                        {}, std::nullopt, false};
    const auto items =
        Attention::items({assessed({}), assessed({.vendor = "nobody"})}, {judged(breaks, std::nullopt)},
                         {due(at(3, 9)), studioWide}, catalogue(), now, london);

    // Within act-now the deadline is later than the incidents' last update, and undated comes last.
    const std::vector<AttentionItem> expected{
        {"deadline:modelRetirement:Shop:gpt-4o:2026-03-09", Kind::deadline, Level::actNow, "Shop",
         "Shop: gpt-4o retires on 9 Mar", "in 7 days", at(3, 9)},
        {"incident:Shop:stripe:inc-1", Kind::incident, Level::actNow, "Shop", "Shop: Stripe is affecting it",
         "Stripe \u00B7 Elevated error rates \u00B7 affecting you, it calls the API.", at(3, 2, 11)},
        {"incident:Shop:nobody:inc-1", Kind::incident, Level::actNow, "Shop", "Shop: nobody is affecting it",
         "nobody \u00B7 Elevated error rates \u00B7 affecting you, it calls the API.", at(3, 2, 11)},
        {"deadline:appleRequirement:*:Privacy manifests:2026-03-20", Kind::deadline, Level::thisWeek, std::nullopt,
         "Apple: Privacy manifests, from 20 Mar", "in 2 weeks", at(3, 20)},
        {"change:Shop:v17.0.0", Kind::change, Level::thisWeek, "Shop", "Shop: stripe-node v17.0.0",
         "\u201CRemoved charges.create\u201D \u00B7 `charges.create` in src/pay.ts:12", std::nullopt},
    };
    EXPECT_EQ(items, expected);
}

// The level of an incident that happened while the user was asleep is still act-now, but items
// drops it from the list entirely.
TEST(Attention, ItemsLeaveOutIncidentsThatHappenedDuringSleep) {
    const auto items = Attention::items({assessed({.whileAsleep = true})}, {}, {}, catalogue(), now, london);
    EXPECT_TRUE(items.empty());
}

// The deadlines are passed out of order and come back soonest first. The other items come newest
// first, with undated changes last in their input order. The notYou incident is fyi and is dated
// 11:00 on 2 March, so it comes ahead of the change dated 1 March.
TEST(Attention, ItemsOfOneLevelOrderDeadlinesSoonestAndOthersNewestFirst) {
    const auto look = ChangeVerdict::needsLook("It mentions webhooks.");
    const auto deadlines = Attention::items({}, {}, {due(at(5, 1), false, "c"), due(at(4, 10), false, "a"),
                                                     due(at(4, 20), false, "b")},
                                            catalogue(), now, london);
    std::vector<std::string> order;
    for (const auto& item : deadlines) order.push_back(item.title);
    EXPECT_EQ(order, (std::vector<std::string>{"Shop: a retires on 10 Apr", "Shop: b retires on 20 Apr",
                                               "Shop: c retires on 1 May"}));

    // All five of these items are fyi, so this part tests ordering within one level only.
    const auto others = Attention::items(
        {assessed({.verdict = IncidentVerdict::notYou("No.")})},
        {judged(look, at(1, 5), "old"), judged(look, std::nullopt, "undated"), judged(look, at(3, 1), "new"),
         judged(look, std::nullopt, "undated-too")},
        {}, catalogue(), now, london);
    std::vector<std::string> ids;
    for (const auto& item : others) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"incident:Shop:stripe:inc-1", "change:Shop:new", "change:Shop:old",
                                             "change:Shop:undated", "change:Shop:undated-too"}));
}

// The 3 March deadline is act-now, the breaking change is this-week, and the notYou incident and
// the June deadline are fyi. Level outranks kind and date.
TEST(Attention, HigherLevelsComeFirstWhateverTheKind) {
    const auto items = Attention::items({assessed({.verdict = IncidentVerdict::notYou("No.")})},
                                        {judged(ChangeVerdict::breaksYou("q", "s", {{"a.ts", 1}}))},
                                        {due(at(6, 1)), due(at(3, 3), false, "soon")}, catalogue(), now, london);
    std::vector<Level> levels;
    for (const auto& item : items) levels.push_back(item.level);
    EXPECT_EQ(levels, (std::vector<Level>{Level::actNow, Level::thisWeek, Level::fyi, Level::fyi}));
}

// A comparison that answers at random is inconsistent. The sort must still stay in bounds and
// return exactly the same elements, which sorting afterwards and matching 0 to count-1 confirms.
// The fixed seed makes any failure repeatable. Sizes start at 0, so the empty and single-element
// vectors are covered.
TEST(StableMergeSort, StaysInBoundsWithAComparisonThatAnswersAtRandom) {
    std::mt19937 random(7);
    std::bernoulli_distribution coin;
    for (std::size_t count = 0; count < 300; ++count) {
        std::vector<int> values(count);
        for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<int>(i);
        stableMergeSort(values, [&](int, int) { return coin(random); });
        std::sort(values.begin(), values.end());
        // ASSERT stops at the first mismatch, so one lost element does not flood the output.
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(values[i], static_cast<int>(i));
    }
}

// Only host, apex and policy are set, so the problems list starts empty.
DomainReport report(std::string host, std::string apex, std::optional<std::string> policy) {
    DomainReport made;
    made.host = std::move(host);
    made.apex = std::move(apex);
    made.dmarcPolicy = std::move(policy);
    return made;
}

// Appending a problem marks the policy as unknown, whatever value the report carries.
DomainReport unread(DomainReport made, std::string_view problem) {
    made.problems.emplace_back(problem);
    return made;
}

// An apex is flagged only when it has no DMARC record or has p=none, and multiple hosts of one
// apex are flagged once. Flagged apexes are sorted and joined in the id and detail, and the title
// names the only apex or counts them. The detail reads "No DMARC record" only when no flagged apex
// has p=none. Apexes that are shared public suffixes, or whose reports carry a problem, are
// skipped. Every item shown is this-week with no app.
TEST(MailItem, NamesTheUnprotectedApexDomains) {
    // The shared-domain cases rely on github.io appearing in this built-in list.
    const auto& suffixes = PublicSuffixes::builtIn();
    const struct {
        const char* name;
        std::vector<DomainReport> reports;
        std::optional<AttentionItem> item;
    } cases[] = {
        {"every policy enforced",
         {report("shop.example.com", "example.com", "reject"), report("blog.example.org", "example.org", "quarantine")},
         std::nullopt},
        {"no reports", {}, std::nullopt},
        {"one domain without a record",
         {report("shop.example.com", "example.com", std::nullopt), report("a.example.org", "example.org", "reject")},
         AttentionItem{"mail:example.com", Kind::mail, Level::thisWeek, std::nullopt,
                       "Mail isn't protected from spoofing on example.com", "No DMARC record \u00B7 example.com",
                       std::nullopt}},
        {"two hosts of one apex count once",
         {report("shop.example.com", "example.com", std::nullopt), report("www.example.com", "example.com", "none")},
         AttentionItem{"mail:example.com", Kind::mail, Level::thisWeek, std::nullopt,
                       "Mail isn't protected from spoofing on example.com", "DMARC p=none \u00B7 example.com",
                       std::nullopt}},
        {"two apexes, sorted, one at none",
         {report("shop.zebra.io", "zebra.io", std::nullopt), report("www.alpha.co.uk", "alpha.co.uk", "none")},
         AttentionItem{"mail:alpha.co.uk,zebra.io", Kind::mail, Level::thisWeek, std::nullopt,
                       "Mail isn't protected from spoofing on 2 domains", "DMARC p=none \u00B7 alpha.co.uk, zebra.io",
                       std::nullopt}},
        {"none of several publishes a record",
         {report("a.io", "a.io", std::nullopt), report("b.io", "b.io", std::nullopt), report("c.io", "c.io", std::nullopt)},
         AttentionItem{"mail:a.io,b.io,c.io", Kind::mail, Level::thisWeek, std::nullopt,
                       "Mail isn't protected from spoofing on 3 domains", "No DMARC record \u00B7 a.io, b.io, c.io",
                       std::nullopt}},
        {"a hosting platform's shared domain is not the user's",
         {report("myapp.github.io", "myapp.github.io", std::nullopt)}, std::nullopt},
        {"a policy DNS could not read is unknown, not missing",
         {unread(report("shop.example.com", "example.com", std::nullopt), DomainReader::dnsUnreadable),
          unread(report("a.example.org", "example.org", std::nullopt), DomainReader::mailPolicyUnreadable)},
         std::nullopt},
        {"an unknown policy beside a missing one",
         {unread(report("shop.example.com", "example.com", "none"), DomainReader::mailPolicyUnreadable),
          report("b.io", "b.io", std::nullopt)},
         AttentionItem{"mail:b.io", Kind::mail, Level::thisWeek, std::nullopt,
                       "Mail isn't protected from spoofing on b.io", "No DMARC record \u00B7 b.io", std::nullopt}},
        {"a shared domain beside an own one",
         {report("docs.github.io", "docs.github.io", "none"), report("example.com", "example.com", "none")},
         AttentionItem{"mail:example.com", Kind::mail, Level::thisWeek, std::nullopt,
                       "Mail isn't protected from spoofing on example.com", "DMARC p=none \u00B7 example.com",
                       std::nullopt}},
    };
    // An optional of nullopt means mailItem must produce no item at all for that case.
    for (const auto& [name, reports, item] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mailItem(reports, suffixes), item);
    }
}

}  // namespace
}  // namespace quillmere
