/*
 * Checks what the quiet overview says when nothing needs the user. combinedStrip folds the apps'
 * strips into one, quietSentence words the summary, and quietContent builds the strip label and
 * three fact cards (next date, this week's incidents, releases read) from OverviewInputs. twoApps
 * supplies a baseline of two apps with every day normal, every vendor known as checked from the
 * zero Date to now, and every repository granted. Each test changes one field of that baseline and
 * reads one card by index, so facts[0], facts[1] and facts[2] must keep that order.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/overview/quiet_content.hpp"
#include "core/model/phrases.hpp"
#include "support/deadline.hpp"
#include "support/watched_app.hpp"

namespace quillmere {
namespace {

using testing::deadline;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::seconds;

// The moment every case is read at. Expected day texts, such as the next date's value, are fixed
// against it and not against the machine's clock.
const Date now = *civilDate(2026, 10, 28, 9, 30);

// Builds one StripDay per state on consecutive days from `first`, labelled "day 0", "day 1" and so
// on. The default start lies seven days before now's day, so eight states end on now's day, as the
// eight-day strips do. The labels are not empty, which lets the first test show that the combined
// strip does not copy them.
std::vector<StripDay> week(const std::vector<DayState>& states, Date first = *civilDate(2026, 10, 21)) {
    std::vector<StripDay> made;
    for (std::size_t i = 0; i < states.size(); ++i)
        made.push_back({first + days(i), states[i], "day " + std::to_string(i)});
    return made;
}

// Keeps only each day's state. A whole strip is then compared with one expected vector, and a
// failure prints every day at once.
std::vector<DayState> states(const std::vector<StripDay>& strip) {
    std::vector<DayState> found;
    for (const StripDay& day : strip) found.push_back(day.state);
    return found;
}

// Builds an incident that lasts exactly one hour from `started` and is judged not-you for `app`.
// Because the verdict is not-you, a case built from it expects the note "None reached your apps"
// whenever the incident counts for the week at all. The id and app are parameters so that one
// incident can be repeated across several apps.
IncidentAssessment assessment(std::string id, std::string app, Date started) {
    IncidentAssessment made;
    made.incident.id = std::move(id);
    made.incident.vendor = "stripe";
    made.incident.title = "Elevated error rates";
    made.incident.started = started;
    made.incident.resolved = movedBy(started, hours(1));
    made.app = std::move(app);
    made.verdict = IncidentVerdict::notYou("Only the dashboard.");
    return made;
}

// Builds a change group for one app with the given verdict. The releases card reads that verdict
// together with whether the app's repository was granted.
ChangeGroup group(std::string app, ChangeVerdict verdict) {
    ChangeGroup made;
    made.app = std::move(app);
    made.verdict = std::move(verdict);
    return made;
}

// Baseline inputs for the quietContent tests. The strips and the knowledge agree that everything
// was read, so any change in a card comes from the single field a test sets afterwards and never
// from something left unread.
OverviewInputs twoApps() {
    OverviewInputs inputs;
    inputs.apps = {testing::watchedApp("A1", "Brambleton"), testing::watchedApp("A2", "Tallyho")};
    inputs.weeks = {week(std::vector<DayState>(8, DayState::normal)), week(std::vector<DayState>(8, DayState::normal))};
    inputs.overview = Overview{};
    // Everything of both apps was read before any day shown, Stripe's status page among it.
    for (const WatchedApp& app : inputs.apps) {
        AppKnowledge known;
        known.app = app.name;
        known.firstAnswer = Date{};
        known.asOf = now;
        // One checked stretch from the zero Date up to now, so every day the eight-day strip or
        // the week card could ask about is covered.
        known.services = {{ServiceRef::vendor("stripe"), Known::checked, {{Date{}, now}}}};
        inputs.overview->knowledge.push_back(known);
    }
    // Passed through to the sentence as given rather than counted from the apps' services, which
    // is why the two-app sentence says 23 services.
    inputs.servicesWatched = 23;
    // Every repository is granted, so the releases card never falls back to saying the code was
    // not read unless a test swaps this predicate.
    inputs.repoGranted = [](const std::string&) { return true; };
    inputs.now = now;
    return inputs;
}

// combinedStrip works day by day across strips of equal length. A day on which one app needed the
// user becomes mightHave rather than needsYou. A day read by one app and off for another becomes
// partial. Off survives only where every app was off.
TEST(QuietContent, ADayIsTouchedWhenAnyAppHadSomethingThatDayElseOffOrPartlyReadAsTheAppsWere) {
    const auto n = DayState::normal;
    const auto off = DayState::off;
    const auto part = DayState::partial;
    // The first strip has off days at indexes 5 and 7, and the second strip has its non-normal
    // days at other indexes, so each combining rule shows up on its own day.
    const auto first = week({n, n, n, n, n, off, n, off});
    const auto second = week({n, n, part, DayState::mightHave, n, n, DayState::needsYou, off}, *civilDate(2026, 1, 1));
    const auto combined = combinedStrip({first, second});

    // Traced by index: day 2 (normal, partial) gives partial; day 3 (normal, mightHave) gives
    // mightHave; day 5 (off, normal) gives partial; day 6 (normal, needsYou) gives mightHave; day
    // 7 (off, off) stays off.
    const auto m = DayState::mightHave;
    EXPECT_EQ(states(combined), (std::vector<DayState>{n, n, part, m, n, part, m, off}))
        << "off only when no app was read that day";
    // The second strip starts on another date, so equal dates below show they are taken from the
    // first strip alone.
    ASSERT_EQ(combined.size(), 8u);
    for (std::size_t i = 0; i < combined.size(); ++i) {
        EXPECT_EQ(combined[i].day, first[i].day) << "dates come from the first app's strip";
        // The per-app labels ("day N") are dropped; the combined strip leaves each label empty.
        EXPECT_EQ(combined[i].label, "");
    }
    // With no strips there is nothing to combine, and the result is empty rather than a row of off
    // days.
    EXPECT_TRUE(combinedStrip({}).empty());
}

// quietSentence takes the service count, the app count and whether any day was not normal. The app
// noun follows its count ("1 app", "2 apps"). The service count is printed in front of the fixed
// word "services". "now" is added after "all normal" only when some strip day was not normal, and
// the same closing words end every sentence.
TEST(QuietContent, TheSentenceCountsAppsAndSaysNowOnlyWhenSomeDayWasNotNormal) {
    const std::string close =
        ". Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.";
    struct Case {
        int services;
        std::size_t apps;
        bool notAllNormal;
        std::string sentence;
    };
    // Both flags are tried with the same counts (23 and 2), so the only difference between the
    // second and third sentences is the word "now".
    const std::vector<Case> cases{
        {4, 1, false, "4 services across 1 app, all normal" + close},
        {23, 2, false, "23 services across 2 apps, all normal" + close},
        {23, 2, true, "23 services across 2 apps, all normal now" + close},
        {1, 1, true, "1 services across 1 app, all normal now" + close},
    };
    // The counts are streamed on failure, so the failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(quietSentence(c.services, c.apps, c.notAllNormal), c.sentence) << c.services << " " << c.apps;
}

// One mightHave day on one of the two apps is enough to change both the strip label and the
// sentence; everything else stays as twoApps made it.
TEST(QuietContent, OneMightHaveDayOnOneAppMakesTheStripMostlyNormal) {
    OverviewInputs inputs = twoApps();
    const QuietContent calm = quietContent(inputs);
    // With every day normal on both strips, the label says so over all eight days and the sentence
    // carries no "now".
    EXPECT_EQ(calm.stripLabel, "Every app normal on all of the last 8 days");
    EXPECT_NE(calm.sentence.find("all normal. Quillmere"), std::string::npos) << calm.sentence;

    // The second app's third day. The combined strip is expected to show that same day as
    // mightHave.
    inputs.weeks[1][2].state = DayState::mightHave;
    const QuietContent mostly = quietContent(inputs);
    EXPECT_EQ(mostly.strip[2].state, DayState::mightHave);
    EXPECT_EQ(mostly.stripLabel, "Mostly normal");
    // The sentence gains "now": the services are normal at the moment, but not over the whole
    // strip.
    EXPECT_NE(mostly.sentence.find("all normal now. Quillmere"), std::string::npos) << mostly.sentence;
}

// The first card shows the earliest deadline that is not before now. `passed` lies one second
// before now and is always skipped. `atNow` equals now and is taken, so the bound includes now.
// The date within now's year is expected without a year and the later one with its year. Each kind
// has its own note wording. An empty list and a list holding only past dates give the same "None"
// card.
TEST(QuietContent, TheNextDateIsTheFirstDeadlineAtOrAfterNow) {
    const Deadline passed = deadline(DeadlineKind::certificate, "shop.example", movedBy(now, -seconds(1)));
    const Deadline atNow = deadline(DeadlineKind::modelRetirement, "gpt-4o", now, "Brambleton");
    const Deadline nextYear = deadline(DeadlineKind::domain, "shop.example", *civilDate(2027, 3, 2, 12));
    struct Case {
        std::vector<Deadline> deadlines;
        Fact fact;
    };
    const std::vector<Case> cases{
        {{passed, atNow, nextYear}, {"Next date", "28 Oct", "gpt-4o retires · Brambleton"}},
        {{passed, nextYear}, {"Next date", "2 Mar 2027", "Domain renewal · shop.example"}},
        {{passed}, {"Next date", "None", "Nothing in the year ahead"}},
        {{}, {"Next date", "None", "Nothing in the year ahead"}},
    };
    // Each case starts from fresh baseline inputs, so the deadlines of one case never leak into
    // the next.
    for (const Case& c : cases) {
        OverviewInputs inputs = twoApps();
        inputs.overview->deadlines = c.deadlines;
        EXPECT_EQ(quietContent(inputs).facts[0], c.fact) << c.deadlines.size();
    }
}

// The week is the eight calendar days the strips show, from 00:00 on 21 October; each incident here lasts an hour.
TEST(QuietContent, TheWeekCountsDistinctIncidentsThatRanInTheEightDaysShown) {
    // Three bounds around the start of the week, for incidents that last one hour. justInside ends
    // one minute into the week, exactlyAWeek ends at the week's very first moment, and justOutside
    // ends one second before it. The second case counts stripe:1 and github:7 as 2 and leaves
    // fly:3 out, so an incident ending exactly at the start still ran in the week.
    const Date weekStart = *civilDate(2026, 10, 21);
    const auto justInside = movedBy(weekStart, -std::chrono::minutes(59));
    const auto exactlyAWeek = movedBy(weekStart, -std::chrono::hours(1));
    const auto justOutside = movedBy(weekStart, -std::chrono::hours(1) - std::chrono::seconds(1));
    struct Case {
        std::vector<IncidentAssessment> incidents;
        Fact fact;
    };
    // The first case names stripe:1 for three apps, one of them not among the inputs' apps, and
    // still counts one incident: the same id is counted once.
    const std::vector<Case> cases{
        {{assessment("stripe:1", "Brambleton", justInside), assessment("stripe:1", "Tallyho", justInside),
          assessment("stripe:1", "Ledger", justInside)},
         {"This week", "1 vendor incident", "None reached your apps"}},
        {{assessment("stripe:1", "Brambleton", justInside), assessment("github:7", "Brambleton", exactlyAWeek),
          assessment("fly:3", "Tallyho", justOutside)},
         {"This week", "2 vendor incidents", "None reached your apps"}},
        {{assessment("fly:3", "Tallyho", justOutside)},
         {"This week", "No vendor incidents", "A quiet week for everything you use"}},
        {{}, {"This week", "No vendor incidents", "A quiet week for everything you use"}},
    };
    for (const Case& c : cases) {
        OverviewInputs inputs = twoApps();
        inputs.overview->incidents = c.incidents;
        // All verdicts here are not-you, so the note is "None reached your apps" whenever any
        // incident ran in the week, and the quiet-week note when none did.
        EXPECT_EQ(quietContent(inputs).facts[1], c.fact) << c.incidents.size();
    }
}

// The third card's value stays "Everything you use" because twoApps knows every source as read;
// only the note changes. Changes that break the code or need a look count as changes to read
// whatever the grants say. A change that doesn't touch the code depends on the repository having
// been read, unless the inputs are a demo.
TEST(QuietContent, TheReleasesNoteNamesChangesToReadThenCodeNeverReadThenNothing) {
    const auto breaks = group("Brambleton", ChangeVerdict::breaksYou("removed", "Stripe.x", {}));
    const auto look = group("Tallyho", ChangeVerdict::needsLook("new major"));
    const auto untouched = group("Tallyho", ChangeVerdict::doesntTouch("unused"));
    // Grants are asked by app id. A1 is Brambleton, so Tallyho's repository counts as not granted.
    const auto onlyFirstGranted = [](const std::string& id) { return id == "A1"; };
    const auto allGranted = [](const std::string&) { return true; };
    struct Case {
        std::vector<ChangeGroup> groups;
        bool isDemo;
        std::function<bool(const std::string&)> granted;
        std::string note;
    };
    // Traced: look plus untouched with everything granted gives one change to read. Breaks and
    // look with only A1 granted give two, since the grant doesn't matter for them. Untouched alone
    // on ungranted Tallyho gives the not-read note. The same group in a demo, and an empty list,
    // both say nothing touches the code.
    const std::vector<Case> cases{
        {{look, untouched}, false, allGranted, "1 change to read"},
        {{breaks, untouched, look}, false, onlyFirstGranted, "2 changes to read"},
        {{untouched}, false, onlyFirstGranted, "Quillmere hasn't read your code to check"},
        {{untouched}, true, onlyFirstGranted, "Nothing touches your code"},
        {{}, false, allGranted, "Nothing touches your code"},
    };
    for (const Case& c : cases) {
        OverviewInputs inputs = twoApps();
        inputs.groups = c.groups;
        inputs.isDemo = c.isDemo;
        inputs.repoGranted = c.granted;
        const Fact fact = quietContent(inputs).facts[2];
        // The label and value are fixed for every case, so each EXPECT_EQ checks only the note.
        EXPECT_EQ(fact, (Fact{"Releases read", "Everything you use", c.note})) << c.note;
    }
}

}  // namespace
}  // namespace quillmere
