/*
 * Checks the plain functions behind the changes screen: listTitle, changeDates and changeSubtitle
 * word one group, and changesContent splits all groups into a "for you" and a "not you" half,
 * counts both, picks the group to detail and words the empty state of the half shown. Every
 * release is dated at noon UTC and read on the far-east calendar, so each expected day is one
 * after the day passed to noonUtc. Now is late October 2026 there, so only dates of other years
 * carry a year.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/changes/changes_content.hpp"
#include "screens/changes/change_fixtures.hpp"
#include "core/model/catalogue/catalogue.hpp"

namespace quillmere {
namespace {

using testing::changeGroup;
using testing::changesNow;
using testing::farEast;
using testing::noonUtc;
using testing::release;

// A doesn't-touch verdict puts its group in the "not you" half, as the counts below show.
const ChangeVerdict untouched = ChangeVerdict::doesntTouch("Only the CLI changed");

// Swaps only the service and package and keeps the rest, so the title cases show the fallback to
// the group's own title "stripe" when the bundled catalogue gives no name.
ChangeGroup withService(ChangeGroup group, ServiceRef service, std::optional<std::string> package) {
    group.service = std::move(service);
    group.package = std::move(package);
    return group;
}

// Builds one release per date, versioned 2.0.0, 2.0.1 and so on by index, with current and latest
// both "2.0.0"; the group's verdict comes from the first release, so the default gives the
// doesn't-touch subtitle.
ChangeGroup dated(std::vector<std::optional<Date>> dates, ChangeVerdict verdict = untouched) {
    std::vector<ChangeAssessment> releases;
    for (std::size_t i = 0; i < dates.size(); ++i) releases.push_back(release("2.0." + std::to_string(i), dates[i], verdict));
    return changeGroup(std::move(releases), "2.0.0", "2.0.0");
}

// Each case is checked against all three wordings. Titles: a current major below the latest's
// gives "2.x", an equal major gives the full latest version, a leading "v" is dropped from the
// title but kept in the subtitle, and an unparsed latest gives the name alone. Dates run from
// earliest to latest whatever the release order, so 16 and 2 March read "3–17 Mar"; undated
// releases are skipped, and none dated gives "".
TEST(ChangesContent, WordsEachRowsTitleDatesAndSubtitle) {
    const ChangeVerdict look = ChangeVerdict::needsLook("Read the notes");
    const auto one = std::vector<std::optional<Date>>{noonUtc(2026, 3, 2)};
    struct Case {
        const char* name;
        ChangeGroup group;
        std::string title;
        std::string dates;
        std::string subtitle;
    };
    const std::vector<Case> cases{
        {"a lower major gives the major",
         changeGroup({release("2.1.0", noonUtc(2026, 3, 2), look)}, "1.9.2", "2.1.0"), "Stripe SDK 2.x", "3 Mar",
         "Shop \u00B7 1.9.2 \u2192 2.1.0"},
        {"the same major gives the version",
         changeGroup({release("2.1.0", noonUtc(2026, 3, 2), look)}, "2.0.1", "2.1.0"), "Stripe SDK 2.1.0", "3 Mar",
         "Shop \u00B7 2.0.1 \u2192 2.1.0"},
        {"a pre-release latest is kept",
         changeGroup({release("3.0.0-beta.2", noonUtc(2026, 3, 2), look)}, "3.0.0-beta.1", "v3.0.0-beta.2"),
         "Stripe SDK 3.0.0-beta.2", "3 Mar", "Shop \u00B7 3.0.0-beta.1 \u2192 v3.0.0-beta.2"},
        {"no current version gives the version", changeGroup({release("2.1.0", std::nullopt, look)}, std::nullopt, "2.1.0"),
         "Stripe SDK 2.1.0", "", "Shop"},
        {"a latest that does not parse", changeGroup({release("next", std::nullopt, look)}, "1.0.0", "next"),
         "Stripe SDK", "", "Shop \u00B7 1.0.0 \u2192 next"},
        {"a vendor missing from the catalogue",
         withService(changeGroup({release("2.1.0", std::nullopt, look)}, "1.0.0", "2.1.0"),
                     ServiceRef::vendor("no-such-vendor"), "npm:x"),
         "stripe", "", "Shop \u00B7 1.0.0 \u2192 2.1.0"},
        {"a technology", withService(changeGroup({release("22.1.0", std::nullopt, look)}, "20.0.0", "22.1.0"),
                                     ServiceRef::technology("nodejs"), "nodejs"),
         "stripe", "", "Shop \u00B7 20.0.0 \u2192 22.1.0"},
        {"no package", withService(changeGroup({release("2.1.0", std::nullopt, look)}, "1.0.0", "2.1.0"),
                                   ServiceRef::vendor("stripe"), std::nullopt),
         "stripe", "", "Shop \u00B7 1.0.0 \u2192 2.1.0"},
        {"one day twice", dated({noonUtc(2026, 3, 2), noonUtc(2026, 3, 2)}), "Stripe SDK 2.0.0", "3 Mar",
         "Shop \u00B7 only the CLI changed"},
        {"one month", dated({noonUtc(2026, 3, 16), noonUtc(2026, 3, 2)}), "Stripe SDK 2.0.0", "3\u201317 Mar",
         "Shop \u00B7 only the CLI changed"},
        {"two months", dated({noonUtc(2026, 3, 2), noonUtc(2026, 2, 27)}), "Stripe SDK 2.0.0", "28 Feb \u2013 3 Mar",
         "Shop \u00B7 only the CLI changed"},
        {"one month of another year", dated({noonUtc(2025, 3, 16), noonUtc(2025, 3, 2)}), "Stripe SDK 2.0.0",
         "3\u201317 Mar 2025", "Shop \u00B7 only the CLI changed"},
        {"across the new year", dated({noonUtc(2026, 1, 1), noonUtc(2025, 12, 30)}), "Stripe SDK 2.0.0",
         "31 Dec 2025 \u2013 2 Jan", "Shop \u00B7 only the CLI changed"},
        {"September in en_GB", dated({noonUtc(2026, 9, 4), std::nullopt}), "Stripe SDK 2.0.0", "5 Sept",
         "Shop \u00B7 only the CLI changed"},
        {"needs a look on its version", dated({std::nullopt}, look), "Stripe SDK 2.0.0", "", "Shop"},
    };
    // SCOPED_TRACE names the failing case in each expectation's message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listTitle(c.group, Catalogue::bundled()), c.title);
        // Across the new year only the earlier date carries its year, since 2026 is the year of
        // now.
        EXPECT_EQ(changeDates(c.group, changesNow, farEast), c.dates);
        // With equal versions the doesn't-touch reason follows the app, lowered to "only the CLI
        // changed", while the needs-look case gives "Shop" alone, as does a group with no current
        // version.
        EXPECT_EQ(changeSubtitle(c.group), c.subtitle);
    }
}

// Fixes now, the calendar and the bundled catalogue so the wordings and the dates are the same on
// any machine.
ChangesInputs inputsOf(std::vector<ChangeGroup> groups) {
    ChangesInputs inputs;
    inputs.groups = std::move(groups);
    inputs.catalogue = &Catalogue::bundled();
    inputs.now = changesNow;
    inputs.calendar = farEast;
    inputs.releases = ReleaseSourcesRead{4, 4};
    return inputs;
}

// One undated release with equal versions; only the id and the verdict tell the groups apart.
ChangeGroup withId(std::string id, ChangeVerdict verdict) {
    return changeGroup({release("2.0.0", std::nullopt, std::move(verdict))}, "2.0.0", "2.0.0", std::move(id));
}

// Both counts run over all groups, whichever half is shown; the empty state's words depend on the
// half.
TEST(ChangesContent, CountsBothHalvesOverAllGroupsAndShowsTheEmptyStateOfTheShownHalf) {
    const auto none = changesContent(inputsOf({}), true, std::nullopt);
    EXPECT_EQ(none.forYouSegment, "For you \u00B7 0");
    EXPECT_EQ(none.notYouSegment, "Not you \u00B7 0");
    EXPECT_FALSE(none.detail);
    EXPECT_EQ(none.empty, (EmptyChanges{"Nothing to read", "No release of anything you use needs a look."}));

    const auto onlyUntouched = inputsOf({withId("a", untouched), withId("b", untouched)});
    const auto forYou = changesContent(onlyUntouched, true, std::nullopt);
    EXPECT_EQ(forYou.forYouSegment, "For you \u00B7 0");
    EXPECT_EQ(forYou.notYouSegment, "Not you \u00B7 2");
    EXPECT_TRUE(forYou.rows.empty());
    EXPECT_FALSE(forYou.detail);
    const auto notYou = changesContent(onlyUntouched, false, std::nullopt);
    EXPECT_EQ(notYou.rows.size(), 2u);
    // detail indexes inputs.groups, not rows, so 0 is group "a".
    EXPECT_EQ(notYou.detail, 0u) << "the first shown group";
    EXPECT_FALSE(notYou.rows.front().forYou);

    // No groups on the "not you" half gives that half's own empty words.
    EXPECT_EQ(changesContent(inputsOf({}), false, std::nullopt).empty,
              (EmptyChanges{"Nothing here", "Releases that don't touch you appear here."}));
}

// The group order is breaks, look, calm, so "breaks" and "look" fall in the "for you" half and
// "calm" in the other.
TEST(ChangesContent, DetailsTheSelectedGroupFromEitherHalfElseTheFirstShown) {
    const auto inputs = inputsOf({withId("breaks", testing::breaks()), withId("look", ChangeVerdict::needsLook("x")),
                                  withId("calm", untouched)});
    struct Case {
        bool forYou;
        std::optional<std::string> selected;
        std::optional<std::size_t> detail;
        std::vector<std::string> rows;
    };
    // A selection is kept on either half even when not listed; one that matches no group gives the
    // index of the first group shown, 0 for "for you" and 2 for "not you".
    const std::vector<Case> cases{
        {true, std::nullopt, 0u, {"breaks", "look"}},
        {true, "look", 1u, {"breaks", "look"}},
        {false, "look", 1u, {"calm"}},  // kept after a switch, though not listed
        {false, std::nullopt, 2u, {"calm"}},
        {true, "gone", 0u, {"breaks", "look"}},  // vanished: the first shown
        {false, "gone", 2u, {"calm"}},
    };
    for (const Case& c : cases) {
        // Names each case by its selection and half, e.g. "gone not you".
        SCOPED_TRACE(c.selected.value_or("none") + (c.forYou ? " for you" : " not you"));
        const auto content = changesContent(inputs, c.forYou, c.selected);
        EXPECT_EQ(content.detail, c.detail);
        std::vector<std::string> ids;
        for (const ChangeRow& row : content.rows) ids.push_back(row.id);
        EXPECT_EQ(ids, c.rows);
        // Counts stay 2 and 1 in every case, since they ignore the half and the selection.
        EXPECT_EQ(content.forYouSegment, "For you \u00B7 2");
        EXPECT_EQ(content.notYouSegment, "Not you \u00B7 1");
    }
}

}  // namespace
}  // namespace quillmere
