/*
 * Tests the pure functions behind the needs screen: needsTitle counts the needs, seenNotYours
 * picks recent incidents that can wait, and needsContent groups items into headed sections.
 * NeedsInputs is built by position: the items that need the user, the overview's items, the
 * current time, incident assessments, and a last optional left empty here. needsContent puts the
 * levels first, Now before This week, and files waiting incidents from the overview under When you
 * can or Seen, not yours by their assessments. Every item comes from item(), belongs to the app
 * "Shop", and has its age measured from the fixed now.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/needs/needs_content.hpp"

namespace quillmere {
namespace {

using Kind = AttentionItem::Kind;

// A fixed instant that every age below is measured from, so the 48-hour edge lands exactly.
const Date now = *civilDate(2026, 11, 3, 12);

// The app is always "Shop" and the title is derived from the id, so tests compare lists by id
// alone.
AttentionItem item(std::string id, Kind kind, Level level, std::optional<Date> date = std::nullopt) {
    return AttentionItem{id, kind, level, "Shop", "Title of " + id, "Detail", date};
}

// before(hours(47)) is the instant 47 hours earlier than now.
Date before(std::chrono::milliseconds by) { return now - by; }

std::vector<std::string> ids(const std::vector<AttentionItem>& items) {
    std::vector<std::string> found;
    for (const auto& item : items) found.push_back(item.id);
    return found;
}

// One need is written out as "One"; zero and two or more use their own wordings, with numerals
// from two up.
TEST(NeedsContent, TheTitleCountsWhatNeedsTheUser) {
    struct Case {
        std::size_t needs;
        std::string title;
    };
    const Case cases[] = {{0, "Nothing needs you."}, {1, "One thing needs you."}, {2, "2 things need you."},
                          {3, "3 things need you."}, {12, "12 things need you."}};
    for (const Case& c : cases) EXPECT_EQ(needsTitle(c.needs), c.title);
}

// Each section keeps the input's order ("a" before "c"), and a level with no items gets no
// section, so empty input gives the title alone.
TEST(NeedsContent, NowComesBeforeThisWeekAndALevelWithoutItemsHasNoSection) {
    const NeedsInputs mixed{{item("a", Kind::change, Level::thisWeek), item("b", Kind::incident, Level::actNow),
                             item("c", Kind::deadline, Level::thisWeek)},
                            {},
                            now,
                            {},
                            std::nullopt};
    const NeedsContent content = needsContent(mixed);
    EXPECT_EQ(content.title, "3 things need you.");
    ASSERT_EQ(content.sections.size(), 2u);
    EXPECT_EQ(content.sections[0].heading, "Now");
    EXPECT_EQ(ids(content.sections[0].items), (std::vector<std::string>{"b"}));
    EXPECT_EQ(content.sections[1].heading, "This week");
    EXPECT_EQ(ids(content.sections[1].items), (std::vector<std::string>{"a", "c"}));

    const NeedsContent weekOnly = needsContent({{item("a", Kind::mail, Level::thisWeek)}, {}, now, {}, std::nullopt});
    ASSERT_EQ(weekOnly.sections.size(), 1u);
    EXPECT_EQ(weekOnly.sections[0].heading, "This week");

    EXPECT_EQ(needsContent({{}, {}, now, {}, std::nullopt}), (NeedsContent{"Nothing needs you.", {}}));
}

// Only fyi incidents with a date less than 48 hours before now are listed: one millisecond short
// counts, exactly 48 hours does not, a future date counts and an undated one never does.
TEST(NeedsContent, SeenNotYoursHoldsIncidentsThatCanWaitFromTheLastTwoDays) {
    using std::chrono::hours;
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        AttentionItem item;
        bool listed;
    };
    const Case cases[] = {
        {"an fyi incident 47 hours old", item("i47", Kind::incident, Level::fyi, before(hours(47))), true},
        {"one a millisecond short of 48 hours",
         item("i48-", Kind::incident, Level::fyi, before(hours(48) - milliseconds(1))), true},
        {"one exactly 48 hours old", item("i48", Kind::incident, Level::fyi, before(hours(48))), false},
        {"one dated after now", item("later", Kind::incident, Level::fyi, now + hours(1)), true},
        {"an undated fyi incident", item("undated", Kind::incident, Level::fyi), false},
        {"an fyi change", item("change", Kind::change, Level::fyi, before(hours(1))), false},
        {"an fyi deadline", item("deadline", Kind::deadline, Level::fyi, before(hours(1))), false},
        {"an incident that needs the user", item("week", Kind::incident, Level::thisWeek, before(hours(1))), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seenNotYours({c.item}, now).size(), c.listed ? 1u : 0u);
    }

    // The section comes after the levels and shows the overview's items, not the needs.
    const NeedsContent content =
        needsContent({{item("b", Kind::incident, Level::actNow)},
                      {item("b", Kind::incident, Level::actNow), item("i47", Kind::incident, Level::fyi, before(hours(47)))},
                      now,
                      {},
                      std::nullopt});
    ASSERT_EQ(content.sections.size(), 2u);
    EXPECT_EQ(content.sections[1].heading, "Seen, not yours");
    EXPECT_EQ(ids(content.sections[1].items), (std::vector<std::string>{"i47"}));
}

// Ten fyi incidents aged 0 to 9 hours are cut to eight; here input order and newest first
// coincide, so the test does not tell which decides.
TEST(NeedsContent, SeenNotYoursListsTheFirstEight) {
    std::vector<AttentionItem> items;
    for (int index = 0; index < 10; ++index)
        items.push_back(item(std::to_string(index), Kind::incident, Level::fyi, before(std::chrono::hours(index))));
    EXPECT_EQ(ids(seenNotYours(items, now)), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
}

// An assessment is matched to an item by its app name and incident id; the vendor is fixed and
// plays no part in these cases.
IncidentAssessment judged(std::string app, std::string incidentId, IncidentVerdict verdict) {
    IncidentAssessment made;
    made.app = std::move(app);
    made.incident.id = std::move(incidentId);
    made.incident.vendor = "github";
    made.verdict = std::move(verdict);
    return made;
}

// An fyi incident goes under When you can when its own app's assessment says it might have touched
// or is affecting the app, otherwise under Seen, not yours.
TEST(NeedsContent, AnIncidentThatCanWaitIsFiledAsNotYoursOnlyWhenJudgedNotYou) {
    using std::chrono::hours;
    // An incident of a code host can wait even while it might touch the app: it reaches no customers.
    AttentionItem gitHub = item("incident:Shop:gh:1", Kind::incident, Level::fyi, before(hours(1)));
    gitHub.title = "Shop might be affected by GitHub";
    struct Case {
        const char* what;
        std::vector<IncidentAssessment> incidents;
        std::string heading;
    };
    const Case cases[] = {
        {"might have", {judged("Shop", "gh:1", IncidentVerdict::mightHave("Shop uses Actions"))}, "When you can"},
        {"affecting", {judged("Shop", "gh:1", IncidentVerdict::affecting("Your deploy failed"))}, "When you can"},
        {"not you", {judged("Shop", "gh:1", IncidentVerdict::notYou("Only Pages"))}, "Seen, not yours"},
        {"judged for another app only",
         {judged("Blog", "gh:1", IncidentVerdict::mightHave("Blog uses Actions"))},
         "Seen, not yours"},
        {"no assessment", {}, "Seen, not yours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NeedsInputs inputs{{}, {gitHub}, now, c.incidents, std::nullopt};
        const NeedsContent content = needsContent(inputs);
        // These items are only in the overview, never in the needs, so the title stays at nothing
        // needed in every case.
        EXPECT_EQ(content.title, "Nothing needs you.");
        ASSERT_EQ(content.sections.size(), 1u);
        EXPECT_EQ(content.sections[0].heading, c.heading);
        EXPECT_EQ(ids(content.sections[0].items), (std::vector<std::string>{"incident:Shop:gh:1"}));
    }

    // Both kinds at once: the app's own first, each keeping the overview's order.
    AttentionItem other = item("incident:Shop:gh:2", Kind::incident, Level::fyi, before(hours(2)));
    // The overview lists gh:2 before gh:1, yet gh:1 is judged might-have and so opens the first
    // section, while gh:2, judged not you, lands in the second.
    const NeedsContent both = needsContent(
        {{}, {other, gitHub}, now,
         {judged("Shop", "gh:1", IncidentVerdict::mightHave("Maybe")), judged("Shop", "gh:2", IncidentVerdict::notYou("No"))},
         std::nullopt});
    ASSERT_EQ(both.sections.size(), 2u);
    EXPECT_EQ(both.sections[0].heading, "When you can");
    EXPECT_EQ(ids(both.sections[0].items), (std::vector<std::string>{"incident:Shop:gh:1"}));
    EXPECT_EQ(both.sections[1].heading, "Seen, not yours");
    EXPECT_EQ(ids(both.sections[1].items), (std::vector<std::string>{"incident:Shop:gh:2"}));
}

}  // namespace
}  // namespace quillmere
