/*
 * Checks OpenLines, which turns a set of incident assessments into words. counted says how many
 * open incidents are or might be affecting one app and how many are left uncounted. notCounted
 * lists, by vendor, why incidents that count for no app are left out. Shape holds one incident's
 * defaults, judged turns it into an assessment for one fixed vendor that started an hour before
 * now, and pointers hands out addresses into the vector, which must therefore stay alive and
 * unchanged while they are used.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/lines/open_lines.hpp"

namespace quillmere {
namespace {

const Date now = *civilDate(2026, 10, 28, 15);

// The defaults describe an open, customer-facing might-have for Shop with known components; the
// cases override fields by designated initializers.
struct Shape {
    std::string id;
    std::string app = "Shop";
    IncidentVerdict verdict = IncidentVerdict::mightHave("Shop uses it");
    bool customerFacing = true;
    bool componentsKnown = true;
    std::optional<Date> resolved = std::nullopt;
};

IncidentAssessment judged(const Shape& shape) {
    IncidentAssessment made;
    made.app = shape.app;
    made.incident.id = shape.id;
    made.incident.vendor = "vercel";
    made.incident.started = now - std::chrono::hours(1);
    made.incident.resolved = shape.resolved;
    made.verdict = shape.verdict;
    made.customerFacing = shape.customerFacing;
    made.componentsKnown = shape.componentsKnown;
    return made;
}

std::vector<const IncidentAssessment*> pointers(const std::vector<IncidentAssessment>& all) {
    std::vector<const IncidentAssessment*> found;
    for (const IncidentAssessment& one : all) found.push_back(&one);
    return found;
}

// Open incidents counted by their decisions: what counts as affecting or might-have, what doesn't apart.
TEST(OpenLines, CountsTheOpenIncidentsByWhetherTheyCount) {
    const IncidentVerdict affecting = IncidentVerdict::affecting("Deploys failed");
    struct Case {
        const char* what;
        std::vector<Shape> open;
        std::string words;
    };
    // Assessments sharing an id are one incident, counted as affecting when any assessment of it
    // affects Shop. An incident that is not customer-facing or has unknown components is "not
    // counted". When nothing counts, the words become "2 incidents open for Shop, not counted".
    const Case cases[] = {
        {"two that might", {{.id = "a"}, {.id = "b"}}, "2 incidents might be affecting Shop"},
        {"one affecting, one that might", {{.id = "a", .verdict = affecting}, {.id = "b"}},
         "1 incident is affecting Shop and 1 more might be"},
        {"affecting one app and might for another counts once as affecting",
         {{.id = "a", .verdict = affecting}, {.id = "a", .app = "Blog"}}, "1 incident is affecting Shop"},
        {"one that counts, one that doesn't", {{.id = "a"}, {.id = "b", .componentsKnown = false}},
         "1 incident might be affecting Shop; 1 more not counted"},
        {"affecting, only code hosting, with one that counts",
         {{.id = "a", .verdict = affecting}, {.id = "b", .verdict = affecting, .customerFacing = false}},
         "1 incident is affecting Shop; 1 more not counted"},
        {"none counts", {{.id = "a", .customerFacing = false}, {.id = "b", .componentsKnown = false}},
         "2 incidents open for Shop, not counted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IncidentAssessment> all;
        for (const Shape& shape : c.open) all.push_back(judged(shape));
        // now lies one hour after each incident's start.
        EXPECT_EQ(OpenLines::counted(pointers(all), "Shop", now), c.words);
    }
}

// What ran and counts for no app says why, whether it runs or is over; what counts for some app is not listed.
TEST(OpenLines, SaysWhyWhatCountedForNoAppIsNotCounted) {
    // This is five minutes before now, so incident b has already ended and must still be listed.
    const Date over = now - std::chrono::minutes(5);
    const std::vector<IncidentAssessment> ran = {
        judged({.id = "a", .customerFacing = false}),
        judged({.id = "b", .componentsKnown = false, .resolved = over}),
        judged({.id = "c", .componentsKnown = false}),
        judged({.id = "c", .app = "Blog"}),
        judged({.id = "d", .verdict = IncidentVerdict::notYou("Only Edge Config")}),
    };
    // a is not customer-facing, giving "only code hosting", and b has unknown components, giving
    // "didn't say which part". c counts for Blog and d is notYou, so neither is listed. With an
    // empty Catalogue, the vendor appears under its id.
    EXPECT_EQ(OpenLines::notCounted(pointers(ran), Catalogue{}, now),
              (std::vector<std::string>{"vercel (only code hosting)", "vercel (didn't say which part)"}));
}

}  // namespace
}  // namespace quillmere
