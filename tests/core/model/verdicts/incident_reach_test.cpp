/*
 * Tests IncidentReach::decide, which turns an IncidentAssessment and the current time into a
 * Decision. The Decision records whether the incident counts against the app, why not, whether it
 * is still running or open, its mark and its wording. Shape sets only the inputs that matter, and
 * judged fills in an assessment for one app, one incident and one touched product around a fixed
 * now. The tests cover which verdicts count, the reason attached to each uncounted case, and that
 * resolving an incident or no longer reading its vendor changes only its timing fields.
 */
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere {
namespace {

// A fixed clock keeps every start and resolve time the same from run to run.
const Date now = *civilDate(2026, 10, 28, 15);
const ServiceRef actions = ServiceRef::product("github", "actions");

// The defaults are an unresolved, customer-facing mightHave incident on known components with no
// last-read time. Each case overrides only the fields it tests.
struct Shape {
    IncidentVerdict verdict = IncidentVerdict::mightHave("Shop uses Actions");
    bool componentsKnown = true;
    bool maintenance = false;
    std::optional<Date> resolved = std::nullopt;
    bool customerFacing = true;
    std::optional<Date> readUntil = std::nullopt;
};

IncidentAssessment judged(const Shape& shape) {
    IncidentAssessment made;
    made.app = "Shop";
    made.incident.id = "gh:1";
    made.incident.vendor = "github";
    // Starting two hours before now keeps the incident live unless the Shape sets resolved.
    made.incident.started = now - std::chrono::hours(2);
    made.incident.resolved = shape.resolved;
    made.incident.isMaintenance = shape.maintenance;
    made.verdict = shape.verdict;
    made.touched = {actions};
    made.componentsKnown = shape.componentsKnown;
    made.customerFacing = shape.customerFacing;
    made.readUntil = shape.readUntil;
    return made;
}

TEST(IncidentReach, AffectingOrMightHaveOnNamedComponentsReachesTheAppAndMaintenanceNever) {
    struct Case {
        const char* what;
        Shape shape;
        bool reaches;
        bool now;
    };
    // Counting needs an affecting verdict, or a mightHave verdict on named components. An
    // affecting verdict counts even without named components, because the app's own check decided
    // it. Maintenance never counts, whatever the verdict. A resolved incident still counts but is
    // no longer current.
    const Case cases[] = {
        {"might have, components named", {}, true, true},
        {"affecting, components named", {.verdict = IncidentVerdict::affecting("Deploys failed")}, true, true},
        {"affecting by the app's own check, no component named",
         {.verdict = IncidentVerdict::affecting("Deploys failed"), .componentsKnown = false},
         true,
         true},
        {"might have, the vendor didn't say which part", {.componentsKnown = false}, false, false},
        {"not you", {.verdict = IncidentVerdict::notYou("Only Pages")}, false, false},
        {"planned maintenance, might have", {.maintenance = true}, false, false},
        {"planned maintenance, affecting",
         {.verdict = IncidentVerdict::affecting("Deploys failed"), .maintenance = true},
         false,
         false},
        {"might have, resolved", {.resolved = now - std::chrono::minutes(5)}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IncidentReach::Decision decision = IncidentReach::decide(judged(c.shape), now);
        EXPECT_EQ(decision.counts, c.reaches);
        // The fourth column is "counts and still running", so a resolved case can count while this
        // column is false.
        EXPECT_EQ(decision.counts && decision.running, c.now);
    }
}

// One decision per incident and app: its verdict word, whether it counts, why not and how it is marked, and whether
// its verdict is still out.
TEST(IncidentReach, EachIncidentIsDecidedOnceWithWhyItDoesNotCount) {
    using IncidentReach::Mark;
    using IncidentReach::Uncounted;
    const IncidentVerdict affecting = IncidentVerdict::affecting("Deploys failed");
    const Date earlier = now - std::chrono::minutes(5);
    struct Case {
        const char* what;
        Shape shape;
        std::optional<Uncounted> why;
        bool open;
        Mark mark;
        std::string words;
    };
    // "open" holds while the incident runs, or while it was open when its vendor was last read. A
    // notYou verdict or maintenance is never open, and a resolved incident is closed.
    const Case cases[] = {
        {"affecting, customer-facing", {.verdict = affecting}, std::nullopt, true, Mark::affected, ""},
        {"affecting, only code hosting, running", {.verdict = affecting, .customerFacing = false},
         Uncounted::codeOnly, true, Mark::notCounted, "not counted: only code hosting"},
        {"affecting, only code hosting, resolved",
         {.verdict = affecting, .resolved = earlier, .customerFacing = false},
         Uncounted::codeOnly, false, Mark::notCounted, "not counted: only code hosting"},
        {"might have on named components, resolved", {.resolved = earlier}, std::nullopt, false, Mark::mightHave,
         ""},
        {"might have, only code hosting, resolved", {.resolved = earlier, .customerFacing = false},
         Uncounted::codeOnly, false, Mark::notCounted, "not counted: only code hosting"},
        {"might have, the vendor didn't say which part, resolved", {.componentsKnown = false, .resolved = earlier},
         Uncounted::noComponent, false, Mark::notCounted, "not counted: didn't say which part"},
        {"might have, the vendor didn't say which part, running", {.componentsKnown = false},
         Uncounted::noComponent, true, Mark::notCounted, "not counted: didn't say which part"},
        {"might have, no component named, open when last read",
         {.componentsKnown = false, .readUntil = now - std::chrono::hours(1)},
         Uncounted::noComponent, true, Mark::notCounted, "not counted: didn't say which part"},
        {"planned maintenance", {.maintenance = true}, Uncounted::maintenance, false, Mark::notCounted,
         "not counted: planned maintenance"},
        {"not you, running", {.verdict = IncidentVerdict::notYou("Only Pages")}, Uncounted::notYou, false,
         Mark::notYou, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IncidentAssessment assessment = judged(c.shape);
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        EXPECT_EQ(decision.why, c.why);
        // Counting and having a reason are exclusive: a decision counts exactly when why is empty.
        EXPECT_EQ(decision.counts, !c.why.has_value());
        EXPECT_EQ(decision.open, c.open);
        EXPECT_EQ(decision.mark(), c.mark);
        EXPECT_EQ(decision.notCountedWords(), c.words);
        // The decision's word always follows the verdict, whatever the counting result.
        EXPECT_EQ(decision.word(), assessment.verdict.word());
    }
    EXPECT_EQ(IncidentReach::whyNot(Uncounted::noComponent), "didn't say which part");
    EXPECT_EQ(IncidentReach::whyNot(Uncounted::codeOnly), "only code hosting");
}

// What an incident is for its app does not change with time: the same word, answer and mark while it runs, once its
// vendor is no longer read, and once it is over; only how it stands in time does.
TEST(IncidentReach, AnIncidentSaysTheSameWhileItRunsAndOnceItIsOver) {
    const Date earlier = now - std::chrono::minutes(5);
    // Covers each kind of decision: code-only, counted affecting, no component, counted mightHave,
    // maintenance and notYou.
    const Shape shapes[] = {
        {.verdict = IncidentVerdict::affecting("Deploys failed"), .customerFacing = false},
        {.verdict = IncidentVerdict::affecting("Deploys failed")},
        {.componentsKnown = false},
        {},
        {.maintenance = true},
        {.verdict = IncidentVerdict::notYou("Only Pages")},
    };
    for (const Shape& shape : shapes) {
        Shape over = shape;
        over.resolved = earlier;
        Shape lastRead = shape;
        // A readUntil time one hour ago means the vendor is no longer read, which ends running the
        // same way a resolve time does.
        lastRead.readUntil = now - std::chrono::hours(1);
        const IncidentReach::Decision running = IncidentReach::decide(judged(shape), now);
        SCOPED_TRACE(std::string(running.word()) + " " + running.notCountedWords());
        EXPECT_TRUE(running.running);
        for (const IncidentReach::Decision& later :
             {IncidentReach::decide(judged(over), now), IncidentReach::decide(judged(lastRead), now)}) {
            EXPECT_FALSE(later.running);
            EXPECT_EQ(later.word(), running.word());
            EXPECT_EQ(later.counts, running.counts);
            EXPECT_EQ(later.why, running.why);
            EXPECT_EQ(later.mark(), running.mark());
        }
        // Only the readUntil variant sets lastRead, which marks it apart from a true resolve.
        EXPECT_TRUE(IncidentReach::decide(judged(lastRead), now).lastRead);
    }
}

// A live incident runs whatever its verdict for the app; only one not judged "not you" is open for it.
TEST(IncidentReach, ALiveIncidentRunsWhateverTheVerdictAndIsOpenOnlyForItsApp) {
    const IncidentReach::Decision notYou =
        IncidentReach::decide(judged({.verdict = IncidentVerdict::notYou("Your checks of Actions passed")}), now);
    EXPECT_TRUE(notYou.running);
    // The incident still runs, but a notYou verdict is never open for this app.
    EXPECT_FALSE(notYou.open);
    EXPECT_FALSE(IncidentReach::decide(judged({.resolved = now - std::chrono::minutes(5)}), now).running);
    const IncidentReach::Decision maintenance = IncidentReach::decide(judged({.maintenance = true}), now);
    EXPECT_TRUE(maintenance.running);
    EXPECT_TRUE(maintenance.maintenance);
    // Maintenance is flagged and running, but never open.
    EXPECT_FALSE(maintenance.open);
}

}  // namespace
}  // namespace quillmere
