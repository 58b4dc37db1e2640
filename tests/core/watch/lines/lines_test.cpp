/*
 * Pins the exact English that Lines builds from assessed vendor incidents, release notes,
 * deadlines and counts of services read. Helpers build one fixed incident, change entry and
 * deadline around a fixed clock, with Europe/London as the display calendar. Small wrappers each
 * clear one flag of an incident assessment. Incident tests first pass the assessment and the same
 * clock through IncidentReach::decide, so titles depend on both the verdict and whether the
 * incident still runs. The answer tests feed items, a KnownCounts breakdown, a live-incident count
 * and open incident titles, and check the resulting headline and optional detail.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/lines/lines.hpp"

namespace quillmere {
namespace {

using Locations = std::vector<CodeLocation>;

// Builds an instant from calendar fields; the year defaults so most cases give only month and day,
// and civilDate's result is dereferenced, so every call must name a real date.
Date at(int month, int day, int hour = 12, int minute = 0, int year = 2026) {
    return *civilDate(year, month, day, hour, minute);
}

// The clock every test compares against, at noon on at(3, 2); tense and relative words such as
// "yesterday" or "in 4 weeks" are measured from it.
const Date now = at(3, 2);
// Deadline and reading dates are shown as days in this zone, so a late UTC time can land on the
// next local day.
const Calendar london = *Calendar::inZone("Europe/London");

// Elevated error rates at Stripe, open since 10:00 on 2 March unless resolved.
IncidentAssessment assessed(IncidentVerdict verdict, std::optional<Date> resolved = std::nullopt) {
    // The incident started at 10:00 and was updated at 11:00 on the same day as now; the resolved
    // argument alone decides whether it is over.
    Incident incident;
    incident.id = "stripe:abc123";
    incident.vendor = "stripe";
    incident.title = "Elevated error rates";
    incident.started = at(3, 2, 10);
    incident.updated = at(3, 2, 11);
    incident.resolved = resolved;
    // As built here the assessment counts against the app; the wrappers below each clear one flag
    // to produce a "not counted" reason.
    return IncidentAssessment{incident, "Shop", std::move(verdict), {ServiceRef::vendor("stripe")}, true, true, false};
}

// The same, open when Stripe's status was last read, at 12:00 on 2 March, and not read since.
IncidentAssessment lastRead(IncidentVerdict verdict) {
    IncidentAssessment assessment = assessed(std::move(verdict));
    // readUntil equal to now means the status was read only up to this moment, which turns titles
    // into past tense followed by "when last read".
    assessment.readUntil = at(3, 2, 12);
    return assessment;
}

// The same incident as one that touched only code hosting, named no component, or planned maintenance.
IncidentAssessment codeOnly(IncidentAssessment assessment) {
    // Clearing customerFacing gives the reason "only code hosting".
    assessment.customerFacing = false;
    return assessment;
}

IncidentAssessment unnamed(IncidentAssessment assessment) {
    // Clearing componentsKnown gives the reason "didn't say which part".
    assessment.componentsKnown = false;
    return assessment;
}

IncidentAssessment maintenance(IncidentAssessment assessment) {
    // Marking the incident as maintenance gives the reason "planned maintenance".
    assessment.incident.isMaintenance = true;
    return assessment;
}

ChangeAssessment judged(ChangeVerdict verdict) {
    // The expected release lines use only the verdict's text, so the entry's own fields stay fixed
    // across cases.
    ChangeEntry entry{"stripe-node-v17.0.0", ServiceRef::vendor("stripe"), "npm:stripe", "17.0.0", "v17.0.0",
                      at(2, 20), std::nullopt, "<p>Breaking changes</p>"};
    return ChangeAssessment{entry, "Shop", std::move(verdict), {}};
}

Deadline deadline(DeadlineKind kind, std::optional<std::string> app, std::string subject, Date date,
                  std::string qualifier = "exact") {
    // Evidence, replacement, earlier reading and self-renewal all start empty, so each case adds
    // only what it checks; the qualifier defaults to "exact".
    return Deadline{kind, std::move(app), std::move(subject), date, std::move(qualifier), "", {}, std::nullopt, false};
}

AttentionItem item(Level level, std::string title, std::string detail = "detail") {
    // The id is derived from the title so that distinct titles give distinct items; the detail
    // defaults to "detail", which the answer tests expect back when a single actNow item leads.
    return AttentionItem{"id:" + title, AttentionItem::Kind::change, level, "Shop", std::move(title), std::move(detail),
                         std::nullopt};
}

// A resolution after now still counts as running: resolved at 13:00 against the noon clock keeps
// "is affecting it", while 11:00 switches to "was affected". notYou ignores both timing and the
// not-counted flags and shows only the vendor and the incident title.
TEST(Lines, IncidentTitleFollowsTheVerdictAndWhetherTheIncidentIsActive) {
    const struct {
        IncidentAssessment assessment;
        const char* title;
    } cases[] = {
        {assessed(IncidentVerdict::affecting("x")), "Shop: Stripe is affecting it"},
        {assessed(IncidentVerdict::affecting("x"), at(3, 2, 11)), "Shop was affected by Stripe"},
        {assessed(IncidentVerdict::affecting("x"), at(3, 2, 13)), "Shop: Stripe is affecting it"},
        {assessed(IncidentVerdict::mightHave("x")), "Shop might be affected by Stripe"},
        {assessed(IncidentVerdict::mightHave("x"), at(3, 2, 11)), "Shop might have been affected by Stripe"},
        {assessed(IncidentVerdict::notYou("x")), "Stripe: Elevated error rates"},
        {assessed(IncidentVerdict::notYou("x"), at(3, 2, 11)), "Stripe: Elevated error rates"},
        {lastRead(IncidentVerdict::mightHave("x")), "Shop might have been affected by Stripe when last read"},
        {lastRead(IncidentVerdict::affecting("x")), "Shop was affected by Stripe when last read"},
        // Not counted against the app: the same verdict, and why, while it runs and once it is over.
        {codeOnly(assessed(IncidentVerdict::affecting("x"))),
         "Shop: Stripe is affecting it (not counted: only code hosting)"},
        {codeOnly(assessed(IncidentVerdict::affecting("x"), at(3, 2, 11))),
         "Shop was affected by Stripe (not counted: only code hosting)"},
        {unnamed(lastRead(IncidentVerdict::mightHave("x"))),
         "Shop might have been affected by Stripe when last read (not counted: didn't say which part)"},
        {maintenance(assessed(IncidentVerdict::mightHave("x"))),
         "Shop might be affected by Stripe (not counted: planned maintenance)"},
        {codeOnly(assessed(IncidentVerdict::notYou("x"))), "Stripe: Elevated error rates"},
    };
    for (const auto& [assessment, title] : cases) {
        SCOPED_TRACE(title);
        // Reach is decided from the same assessment and clock, so each title is checked together
        // with the decision it depends on.
        EXPECT_EQ(Lines::incidentTitle(assessment, IncidentReach::decide(assessment, now), "Stripe"), title);
    }
}

// The reason follows the verdict word after a comma, and its first word is lowered only where
// lowerFirst allows, so "Your" and "It" become lowercase while a leading app name stays as
// written.
TEST(Lines, VerdictLineJoinsVendorTitleWordAndReasonWithMiddleDots) {
    const struct {
        IncidentVerdict verdict;
        const char* line;
    } cases[] = {
        {IncidentVerdict::affecting("Your checkout calls the API."),
         "Stripe \u00B7 Elevated error rates \u00B7 affecting you, your checkout calls the API."},
        {IncidentVerdict::mightHave("It names no components."),
         "Stripe \u00B7 Elevated error rates \u00B7 might have, it names no components."},
        {IncidentVerdict::notYou("Shop uses no Stripe product named in it."),
         "Stripe \u00B7 Elevated error rates \u00B7 not you, Shop uses no Stripe product named in it."},
    };
    for (const auto& [verdict, line] : cases) {
        SCOPED_TRACE(line);
        const IncidentAssessment assessment = assessed(verdict);
        EXPECT_EQ(Lines::verdict(assessment, IncidentReach::decide(assessment, now), "Stripe"), line);
    }
    // When the incident is not counted, the reason is appended as a fourth dot-separated part, not
    // in parentheses as in titles.
    const IncidentAssessment builds = codeOnly(assessed(IncidentVerdict::affecting("Your deploys failed.")));
    EXPECT_EQ(Lines::verdict(builds, IncidentReach::decide(builds, now), "Stripe"),
              "Stripe \u00B7 Elevated error rates \u00B7 affecting you, your deploys failed. \u00B7 not counted: only "
              "code hosting");
}

TEST(Lines, LowerFirstLowersOnlyTheListedOpeningWords) {
    // A listed word must be the whole opening word: "Not", "Items" and "Another" begin with "No",
    // "It" and "A" but stay unchanged because a letter follows. A digit or apostrophe ends the
    // word, so "It2" and "It's" are lowered, whereas an accented letter or a combining mark
    // continues it, so "Itérations" and "It" plus an acute mark stay. Text that already starts
    // lowercase, and empty text, come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Only the EU region is named.", "only the EU region is named."},
        {"No component is named.", "no component is named."},
        {"Nothing names Shop's services.", "nothing names Shop's services."},
        {"Planned maintenance.", "planned maintenance."},
        {"Your deploys failed.", "your deploys failed."},
        {"It names Checkout.", "it names Checkout."},
        {"It's over.", "it's over."},
        {"A region Shop runs in.", "a region Shop runs in."},
        {"The API is down.", "the API is down."},
        {"A", "a"},
        {"It2 counts digits as the word's end.", "it2 counts digits as the word's end."},
        {"Not a service Shop uses.", "Not a service Shop uses."},
        {"Items were delayed.", "Items were delayed."},
        {"Another region.", "Another region."},
        {"Itérations", "Itérations"},
        {"It\u0301 joins a mark to its last letter", "It\u0301 joins a mark to its last letter"},
        {"Stripe reports errors.", "Stripe reports errors."},
        {"only already lower", "only already lower"},
        {"", ""},
    };
    for (const auto& [text, lowered] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Lines::lowerFirst(text), lowered);
    }
}

TEST(Lines, ReleaseLineQuotesTheBreakingLineAndNamesAtMostTwoPlaces) {
    const Locations three{{"src/pay.ts", 12}, {"src/refund.ts", 40}, {"src/old.ts", 3}};
    // breaksYou quotes the note line in curly quotes and the symbol in backticks, then names at
    // most two path:line places joined by "and"; a third location is dropped without any count.
    // needsLook and doesntTouch show their reason unchanged, without lowering.
    const struct {
        ChangeVerdict verdict;
        const char* line;
    } cases[] = {
        {ChangeVerdict::breaksYou("Removed charges.create", "charges.create", three),
         "\u201CRemoved charges.create\u201D \u00B7 `charges.create` in src/pay.ts:12 and src/refund.ts:40"},
        {ChangeVerdict::breaksYou("Removed charges.create", "charges.create", {three[0]}),
         "\u201CRemoved charges.create\u201D \u00B7 `charges.create` in src/pay.ts:12"},
        {ChangeVerdict::needsLook("It mentions webhooks, which Shop uses."), "It mentions webhooks, which Shop uses."},
        {ChangeVerdict::doesntTouch("Nothing in it names code Shop calls."), "Nothing in it names code Shop calls."},
    };
    for (const auto& [verdict, line] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Lines::change(judged(verdict)), line);
    }
}

TEST(Lines, DeadlineTitleByKindAndWhetherTheDateHasPassed) {
    using K = DeadlineKind;
    // Tense is decided by the instant, so a deadline an hour before now reads as past. The
    // qualifier picks "on", "no sooner than" or "on or after", but a past "or-later" date reads
    // "was retired on". A year other than now's is written out, as in the 2027 and 2025 cases.
    // Certificate and domain titles leave out the app, and Apple requirements read "from" whether
    // past or not.
    const struct {
        Deadline deadline;
        const char* title;
    } cases[] = {
        {deadline(K::modelRetirement, "Shop", "gpt-4o", at(3, 31)), "Shop: gpt-4o retires on 31 Mar"},
        {deadline(K::modelRetirement, "Shop", "gpt-4o", at(3, 31), "not-before"),
         "Shop: gpt-4o retires no sooner than 31 Mar"},
        {deadline(K::modelRetirement, "Shop", "gpt-4o", at(1, 15, 12, 0, 2027), "or-later"),
         "Shop: gpt-4o retires on or after 15 Jan 2027"},
        {deadline(K::modelRetirement, "Shop", "gpt-4o", at(2, 1), "or-later"), "Shop: gpt-4o was retired on 1 Feb"},
        // Past is decided by the instant, not the day.
        {deadline(K::modelRetirement, "Shop", "gpt-4o", at(3, 2, 11)), "Shop: gpt-4o was retired on 2 Mar"},
        {deadline(K::runtimeEnd, "Shop", "Node.js 20", at(4, 30)), "Shop: Node.js 20 reaches end of life on 30 Apr"},
        {deadline(K::runtimeEnd, "Shop", "Node.js 18", at(4, 30, 12, 0, 2025)),
         "Shop: Node.js 18 reached end of life on 30 Apr 2025"},
        {deadline(K::certificate, "Shop", "shop.example.com", at(3, 20)),
         "shop.example.com's certificate expires on 20 Mar"},
        {deadline(K::certificate, "Shop", "shop.example.com", at(3, 1)),
         "shop.example.com's certificate expired on 1 Mar"},
        // 23:30 UTC on 31 March is 00:30 on 1 April in London's summer time.
        {deadline(K::certificate, std::nullopt, "shop.example.com", at(3, 31, 23, 30)),
         "shop.example.com's certificate expires on 1 Apr"},
        {deadline(K::domain, std::nullopt, "example.com", at(9, 5)), "example.com is due for renewal on 5 Sept"},
        {deadline(K::domain, "Shop", "example.com", at(2, 28)), "example.com expired on 28 Feb"},
        {deadline(K::appleRequirement, std::nullopt, "Apps must be built with the iOS 26 SDK", at(4, 28)),
         "Apple: Apps must be built with the iOS 26 SDK, from 28 Apr"},
        {deadline(K::appleRequirement, std::nullopt, "Apps must be built with the iOS 18 SDK", at(4, 24, 12, 0, 2025)),
         "Apple: Apps must be built with the iOS 18 SDK, from 24 Apr 2025"},
    };
    for (const auto& [made, title] : cases) {
        SCOPED_TRACE(title);
        // Every case passes the same clock, which sets the tense, and the same calendar, which
        // sets the displayed day.
        EXPECT_EQ(Lines::deadlineTitle(made, now, london), title);
    }
}

TEST(Lines, DeadlineDetailJoinsEvidenceReplacementRenewalAndRelativeDay) {
    using K = DeadlineKind;
    // Sets the three optional parts on a copy, so one base deadline can be reused across cases.
    auto with = [](Deadline made, Locations evidence, std::optional<std::string> replacement, bool renews = false) {
        made.evidence = std::move(evidence);
        made.replacement = std::move(replacement);
        made.renewsItself = renews;
        return made;
    };
    const Locations one{{"src/ai.ts", 14}};
    const Locations three{{"src/ai.ts", 14}, {"src/chat.ts", 3}, {"api/summary.py", 88}};
    // 29 days ahead of now, which the relative day rounds down to "in 4 weeks".
    const Deadline model = deadline(K::modelRetirement, "Shop", "gpt-4o", at(3, 31));
    // Parts are joined with middle dots in this order: evidence, where more than one location
    // shows the first plus "and N more"; the replacement or renewal note; then the relative day.
    // The replacement reads "replacement: X" for a model, "with X" for a domain, which also adds
    // the auto-renew reminder, and is not shown for a runtime. A certificate that renews itself
    // says so and ignores its replacement. Partial weeks round down, e.g. 18 days gives "in 2
    // weeks".
    const struct {
        Deadline deadline;
        const char* detail;
    } cases[] = {
        {model, "in 4 weeks"},
        {with(model, one, "gpt-4.1"), "src/ai.ts:14 \u00B7 replacement: gpt-4.1 \u00B7 in 4 weeks"},
        {with(model, three, std::nullopt), "src/ai.ts:14 and 2 more \u00B7 in 4 weeks"},
        {with(deadline(K::runtimeEnd, "Shop", "Node.js 20", at(3, 1)), one, "22"), "src/ai.ts:14 \u00B7 yesterday"},
        {with(deadline(K::domain, std::nullopt, "example.com", at(9, 5)), {}, "Gandi SAS"),
         "with Gandi SAS \u00B7 check auto-renew is on \u00B7 in 6 months"},
        {deadline(K::domain, std::nullopt, "example.com", at(3, 2, 23)), "check auto-renew is on \u00B7 today"},
        {with(deadline(K::certificate, "Shop", "shop.example.com", at(3, 20)), {}, "ignored", true),
         "renews itself \u00B7 in 2 weeks"},
        {deadline(K::certificate, "Shop", "shop.example.com", at(2, 20)), "10 days ago"},
        {deadline(K::appleRequirement, std::nullopt, "Privacy manifests", at(3, 3)), "tomorrow"},
    };
    for (const auto& [made, detail] : cases) {
        SCOPED_TRACE(detail);
        EXPECT_EQ(Lines::deadlineDetail(made, now, london), detail);
    }
}

TEST(Lines, ADateKeptFromAnEarlierReadingSaysWhenItWasReadInItsDetailAndOnItsOwn) {
    // Attaches an earlier reading to a fixed model retirement, so only the reading's text differs
    // from case to case.
    const auto kept = [](std::optional<EarlierReading> reading) {
        Deadline made = deadline(DeadlineKind::modelRetirement, "Shop", "claude-3-7-sonnet", at(3, 31));
        made.unconfirmed = reading;
        return made;
    };
    // The boolean picks "couldn't be read since" over "not read since", a missing read date
    // becomes "from an earlier reading", and a read date in another year shows its year.
    const struct {
        std::optional<EarlierReading> reading;
        const char* said;
    } cases[] = {
        {std::nullopt, ""},
        {EarlierReading{at(2, 22, 9), true}, "as read on 22 Feb; couldn't be read since"},
        {EarlierReading{at(2, 22, 9), false}, "as read on 22 Feb; not read since"},
        {EarlierReading{at(12, 30, 9, 0, 2025), true}, "as read on 30 Dec 2025; couldn't be read since"},
        {EarlierReading{std::nullopt, true}, "from an earlier reading; couldn't be read since"},
        {EarlierReading{std::nullopt, false}, "from an earlier reading; not read since"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(Lines::deadlineReading(kept(c.reading), now, london), c.said);
        const std::string detail = Lines::deadlineDetail(kept(c.reading), now, london);
        // The reading leads the detail, joined to the relative day by a middle dot; with no
        // reading the detail is the relative day alone.
        EXPECT_EQ(detail, std::string(c.said).empty() ? "in 4 weeks" : std::string(c.said) + " \u00B7 in 4 weeks");
    }
}

TEST(Lines, CountWritesOneInWordsAndEveryOtherNumberInDigits) {
    // Only exactly 1 is written as the capitalised word "One" with the singular noun; zero and
    // negatives take digits and the plural.
    const std::pair<long long, const char*> cases[] = {
        {1, "One thing"}, {2, "2 things"}, {0, "0 things"}, {-1, "-1 things"}, {12, "12 things"},
    };
    for (const auto& [n, phrase] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Lines::count(n, "thing", "things"), phrase);
    }
}

TEST(Lines, AnswerLeadsWithActNowThenThisWeekElseTheQuietLine) {
    // Four of these six items are actNow titles after the first two, but only the first three
    // actNow titles are listed, in order, while the thisWeek item is skipped and the count still
    // says 5.
    const std::vector<AttentionItem> fiveNow{
        item(Level::actNow, "Shop: Stripe is affecting it"), item(Level::actNow, "Blog: Fly is affecting it"),
        item(Level::thisWeek, "Shop: v17.0.0"), item(Level::actNow, "Shop: gpt-4o retires on 5 Mar"),
        item(Level::actNow, "Blog: Node.js 18 reaches end of life on 6 Mar"), item(Level::actNow, "Mail")};
    // Any actNow item decides the headline: a single one gives its title, with a full stop added
    // only if it lacks one, and its detail. Without actNow, one thisWeek item is named in the
    // headline, while two are only counted and the detail falls back to the quiet status line. fyi
    // items are ignored. The quiet line reports live incidents if there are any, otherwise how
    // many services run normally, with separate wording for one service and for none.
    const struct {
        std::vector<AttentionItem> items;
        int services;
        int live;
        Answer answer;
    } cases[] = {
        {{item(Level::actNow, "Shop: Stripe is affecting it", "Stripe · Errors · affecting you, it calls the API."),
          item(Level::thisWeek, "Shop: v17.0.0")},
         4, 0,
         Answer{"Shop: Stripe is affecting it.", "Stripe · Errors · affecting you, it calls the API."}},
        {{item(Level::actNow, "Shop was affected by Stripe.")}, 4, 0, Answer{"Shop was affected by Stripe.", "detail"}},
        {fiveNow, 4, 0,
         Answer{"5 things need you now.",
                "Shop: Stripe is affecting it, Blog: Fly is affecting it and Shop: gpt-4o retires on 5 Mar"}},
        {{item(Level::fyi, "Shop: v16.9.0")}, 4, 2,
         Answer{"Nothing needs you.", "2 vendor incidents now, none affecting your apps."}},
        {{}, 4, 1, Answer{"Nothing needs you.", "One vendor incident now, none affecting your apps."}},
        {{}, 1, 0, Answer{"Nothing needs you.", "The one service your apps use is running normally."}},
        {{}, 0, 0, Answer{"Nothing needs you.", "Quillmere reads no status page for the services your apps use."}},
        {{item(Level::fyi, "Old"), item(Level::thisWeek, "Shop: v17.0.0")}, 7, 0,
         Answer{"One thing needs you this week: Shop: v17.0.0.", "All 7 services your apps use are running normally."}},
        {{item(Level::thisWeek, "Shop: v17.0.0"), item(Level::thisWeek, "Mail isn't protected")}, 7, 3,
         Answer{"2 things need you this week.", "3 vendor incidents now, none affecting your apps."}},
    };
    for (const auto& [items, services, live, expected] : cases) {
        SCOPED_TRACE(expected.headline);
        // Only checked is set, so every service counted here was read; the empty list means no
        // open incident titles.
        EXPECT_EQ(Lines::answer(items, KnownCounts{.checked = services}, live, {}, now, london), expected);
    }
}

TEST(Lines, TheQuietLineNeverCallsAServiceThatCouldNotBeCheckedRunningNormally) {
    const struct {
        std::vector<AttentionItem> items;
        int services;
        int live;
        int unchecked;
        // With some services unread, the quiet line reports "U of T couldn't be checked" instead
        // of calling everything normal. When none was read and nothing else is reported, that
        // becomes the headline with no detail, and one service gets its own sentence. Live
        // incidents keep their sentence and the unread part follows it. An actNow item still leads
        // even when every service was unread.
        Answer answer;
    } cases[] = {
        {{}, 22, 0, 0, Answer{"Nothing needs you.", "All 22 services your apps use are running normally."}},
        {{}, 22, 0, 3,
         Answer{"Nothing needs you.", "3 of 22 services couldn't be checked; the rest are running normally."}},
        // Nothing is said to need the user over services none of which could be read.
        {{}, 22, 0, 22, Answer{"22 of 22 services couldn't be checked.", std::nullopt}},
        {{}, 1, 0, 1, Answer{"Couldn't be checked: Quillmere can't read your service's status page now.", std::nullopt}},
        {{}, 22, 2, 3,
         Answer{"Nothing needs you.",
                "2 vendor incidents now, none affecting your apps. 3 of 22 services couldn't be checked."}},
        {{}, 4, 1, 4,
         Answer{"4 of 4 services couldn't be checked.", "One vendor incident now, none affecting your apps."}},
        {{item(Level::thisWeek, "Shop: v17.0.0")}, 7, 0, 1,
         Answer{"One thing needs you this week: Shop: v17.0.0.",
                "1 of 7 services couldn't be checked; the rest are running normally."}},
        {{item(Level::actNow, "Shop was affected by Stripe.")}, 7, 0, 7,
         Answer{"Shop was affected by Stripe.", "detail"}},
    };
    for (const auto& [items, services, live, unchecked, expected] : cases) {
        SCOPED_TRACE(expected.detail.value_or(""));
        // checked is services minus unchecked, so the total in "U of T" equals the case's
        // services.
        const KnownCounts known{.checked = services - unchecked, .couldntBeChecked = unchecked};
        EXPECT_EQ(Lines::answer(items, known, live, {}, now, london), expected);
    }
}

TEST(Lines, TheQuietLineSaysCouldntBeCheckedOfServicesAskedAndNotCheckedYetOfThoseNeverRead) {
    const struct {
        int services;
        int live;
        int failing;
        int notYet;
        // "couldn't be checked" counts services that were asked and failed, while "not checked
        // yet" counts those never read, always in that order. When no service was read, the
        // headline describes this instead of "Nothing needs you.", e.g. 2 services, 1 failing and
        // 1 not yet give "1 of 2 services couldn't be checked, 1 not checked yet." Once a single
        // service is read, as with 4 services, 1 failing and 2 not yet, the headline is quiet
        // again and the counts move into the detail.
        Answer answer;
    } cases[] = {
        {22, 0, 2, 1,
         {"Nothing needs you.",
          "2 of 22 services couldn't be checked, 1 not checked yet; the rest are running normally."}},
        {22, 0, 0, 3, {"Nothing needs you.", "3 of 22 services not checked yet; the rest are running normally."}},
        // With none of them read, the headline says so instead of "Nothing needs you.", in the words the
        // needs-you screen and the cards use.
        {5, 0, 0, 5, {"Not checked yet: Quillmere hasn't reached your services.", std::nullopt}},
        {1, 0, 0, 1, {"Not checked yet: Quillmere hasn't reached your service.", std::nullopt}},
        {5, 0, 5, 0, {"5 of 5 services couldn't be checked.", std::nullopt}},
        {2, 0, 1, 1, {"1 of 2 services couldn't be checked, 1 not checked yet.", std::nullopt}},
        {4, 1, 1, 3,
         {"1 of 4 services couldn't be checked, 3 not checked yet.",
          "One vendor incident now, none affecting your apps."}},
        {4, 1, 1, 2,
         {"Nothing needs you.",
          "One vendor incident now, none affecting your apps. 1 of 4 services couldn't be checked, 2 not checked "
          "yet."}},
        {0, 0, 0, 0, {"Nothing needs you.", "Quillmere reads no status page for the services your apps use."}},
        {3, 0, 0, 0, {"Nothing needs you.", "All 3 services your apps use are running normally."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.headline);
        // The total shown is the sum of the three counts, which is services here.
        const KnownCounts known{.checked = c.services - c.failing - c.notYet,
                                .notCheckedYet = c.notYet,
                                .couldntBeChecked = c.failing};
        EXPECT_EQ(Lines::answer({}, known, c.live, {}, now, london), c.answer);
    }
}

TEST(Lines, TheQuietLineSaysNotCheckedSinceOfServicesReadBeforeAndNotNowNeverNotCheckedYet) {
    // Same local day as now, so it is shown as a clock time.
    const Date earlier = at(3, 2, 9, 55);
    // The previous day, so it is shown as a day and month.
    const Date yesterday = at(3, 1, 9, 55);
    const struct {
        std::vector<AttentionItem> items;
        KnownCounts known;
        // Services read before but not now are counted as "not checked since" the lastRead time,
        // never as "not checked yet". The order is couldn't be checked, then not checked since,
        // then not checked yet. When only these unread kinds remain, the headline speaks of them,
        // with plural and singular wording. A thisWeek item keeps its headline and moves the
        // unread sentence into the detail.
        Answer answer;
    } cases[] = {
        {{}, {.notCheckedSince = 5, .lastRead = earlier},
         {"Not checked since 09:55: Quillmere hasn't read your services' status pages since.", std::nullopt}},
        {{}, {.notCheckedSince = 1, .lastRead = yesterday},
         {"Not checked since 1 Mar: Quillmere hasn't read your service's status page since.", std::nullopt}},
        {{}, {.checked = 20, .notCheckedSince = 2, .lastRead = earlier},
         {"Nothing needs you.", "2 of 22 services not checked since 09:55; the rest are running normally."}},
        {{}, {.checked = 2, .notCheckedYet = 1, .couldntBeChecked = 1, .notCheckedSince = 1, .lastRead = yesterday},
         {"Nothing needs you.",
          "1 of 5 services couldn't be checked, 1 not checked since 1 Mar, 1 not checked yet; the rest are running "
          "normally."}},
        {{}, {.notCheckedYet = 2, .notCheckedSince = 3, .lastRead = earlier},
         {"3 of 5 services not checked since 09:55, 2 not checked yet.", std::nullopt}},
        {{item(Level::thisWeek, "Shop: v17.0.0")}, {.notCheckedSince = 5, .lastRead = earlier},
         {"One thing needs you this week: Shop: v17.0.0.",
          "The 5 services your apps use haven't been checked since 09:55."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.headline);
        EXPECT_EQ(Lines::answer(c.items, c.known, 0, {}, now, london), c.answer);
    }
}

TEST(Lines, TheQuietLineNamesAnIncidentStillOpenForAnAppInsteadOfCallingTheAppsUnaffected) {
    const std::vector<std::string> one = {"Shop might be affected by Supabase"};
    const std::vector<std::string> two = {"Shop might be affected by GitHub", "Blog: Fly is affecting it"};
    const struct {
        std::vector<AttentionItem> items;
        int live;
        int unchecked;
        std::vector<std::string> open;
        // Open incident titles replace "none affecting your apps": the live count comes from the
        // live argument and the titles follow it joined by "and", so 3 live with 2 titles still
        // says 3. With no live incident, a title open only when last read becomes the whole detail
        // with a full stop added. Unread services are appended as a further sentence.
        std::string detail;
    } cases[] = {
        {{}, 1, 0, one, "One vendor incident now: Shop might be affected by Supabase."},
        // Open only when last read: nothing read says it runs now.
        {{}, 0, 0, {"Shop might have been affected by Supabase when last read"},
         "Shop might have been affected by Supabase when last read."},
        {{}, 3, 0, two,
         "3 vendor incidents now: Shop might be affected by GitHub and Blog: Fly is affecting it."},
        {{}, 1, 2, one, "One vendor incident now: Shop might be affected by Supabase. 2 of 9 services couldn't be checked."},
        {{item(Level::thisWeek, "Shop: v17.0.0")}, 1, 0, one,
         "One vendor incident now: Shop might be affected by Supabase."},
        {{}, 2, 0, {}, "2 vendor incidents now, none affecting your apps."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        // Nine services in all, minus those marked unchecked.
        const KnownCounts known{.checked = 9 - c.unchecked, .couldntBeChecked = c.unchecked};
        EXPECT_EQ(Lines::answer(c.items, known, c.live, c.open, now, london).detail, c.detail);
    }
}

TEST(Lines, CaughtUpSaysHowLongTheComputerSleptInWholeMinutesAndHowManyNewThingsNeedYou) {
    using std::chrono::seconds;
    // The sleep is shown in whole minutes, rounded down, so 59 min 59 s reads as 59 min and 59 s
    // as 0 min; from an hour up it reads "H h M min" even when M is 0. The count reads "nothing
    // new" for 0, the lowercase "one new thing" for 1 and digits otherwise.
    struct Case {
        seconds slept;
        std::size_t items;
        const char* expected;
    };
    const Case cases[] = {
        {seconds(45 * 60), 0, "Your computer slept for 45 min. Caught up: nothing new needs you."},
        {seconds(125 * 60), 3, "Your computer slept for 2 h 5 min. Caught up: 3 new things need you."},
        {seconds(59 * 60 + 59), 1, "Your computer slept for 59 min. Caught up: one new thing needs you."},
        {seconds(60 * 60), 2, "Your computer slept for 1 h 0 min. Caught up: 2 new things need you."},
        {seconds(59), 0, "Your computer slept for 0 min. Caught up: nothing new needs you."},
        {seconds(26 * 3600 + 61), 12, "Your computer slept for 26 h 1 min. Caught up: 12 new things need you."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The extra 999 ms shows that leftover seconds and milliseconds never round a minute up.
        const DateInterval slept{now, now + c.slept + std::chrono::milliseconds(999)};
        EXPECT_EQ(Lines::caughtUp(slept, c.items), c.expected);
        // Passing true gives the same line as leaving the flag out.
        EXPECT_EQ(Lines::caughtUp(slept, c.items, true), c.expected);
    }
}

TEST(Lines, CaughtUpAfterAPassThatReadNothingSaysNothingCouldBeRead) {
    const DateInterval slept{now, now + std::chrono::minutes(125)};
    for (const std::size_t items : {0U, 3U}) {
        // With false the item count is ignored, and the line says nothing could be read, whether 0
        // or 3 items were found.
        EXPECT_EQ(Lines::caughtUp(slept, items, false), "Your computer slept for 2 h 5 min. Nothing could be read since.");
    }
}

}  // namespace
}  // namespace quillmere
