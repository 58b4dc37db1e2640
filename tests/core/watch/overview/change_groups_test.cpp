/*
 * Tests how ChangeGroups::group turns change assessments into groups. Each group holds one
 * package's releases in one app, or a single entry that has no package. The app's package stack
 * supplies the version in use, and the releases supply the latest stable version above it. The
 * strongest verdict becomes the group's verdict, and its newest carrier becomes the lead. The
 * tests also fix the sort order of releases within a group and of groups against one another,
 * including undated and equal-dated cases.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/overview/change_groups.hpp"

namespace quillmere {
namespace {

using Ids = std::vector<std::string>;

// Each date is noon in 2026. The optional is dereferenced unchecked, so only real dates may be
// passed.
Date on(int month, int day) { return *civilDate(2026, month, day, 12); }

// This verdict is shared so that tests can compare a group's verdict with the very value they
// passed in.
const ChangeVerdict breaks = ChangeVerdict::breaksYou("Removed charges.create", "charges.create", {{"src/pay.ts", 12}});

// The defaults give an undated, unversioned Stripe npm release for Shop that touches nothing.
// Designated initializers in the tests must follow this member order.
struct Release {
    std::string id;
    ChangeVerdict verdict = ChangeVerdict::doesntTouch("Nothing in it names code Shop calls.");
    std::optional<Date> date = std::nullopt;
    std::optional<std::string> package = "npm:stripe";
    std::optional<std::string> version = std::nullopt;
    std::string app = "Shop";
};

// Every release names the Stripe service. The entry title is "stripe-node " plus the id, and a
// group without a package takes that as its title.
ChangeAssessment release(const Release& r) {
    ChangeEntry entry{r.id,   ServiceRef::vendor("stripe"), r.package, r.version, "stripe-node " + r.id,
                      r.date, std::nullopt,                 ""};
    return ChangeAssessment{entry, r.app, r.verdict, {}};
}

// Only Shop gets a stack, so releases for any other app find no version in use.
std::map<std::string, AppStack> stackWith(std::vector<PackageUse> packages) {
    AppStack stack;
    stack.packages = std::move(packages);
    return {{"Shop", stack}};
}

Ids idsOf(const std::vector<ChangeAssessment>& releases) {
    Ids ids;
    for (const auto& r : releases) ids.push_back(r.change.id);
    return ids;
}

Ids groupIds(const std::vector<ChangeGroup>& groups) {
    Ids ids;
    for (const auto& group : groups) ids.push_back(group.id);
    return ids;
}

// Releases sort newest first: 1 March, then 1 February, then 20 January. The oldest release
// carries the breaking verdict, so it becomes the lead. first and last span the earliest and
// latest release dates. The id is the app, then "|", then the package. The title is the package
// name after its ecosystem prefix.
TEST(ChangeGroups, ReleasesOfOnePackageFormOneGroupLedByTheBreakingOne) {
    const auto groups = ChangeGroups::group(
        {release({.id = "v16.12.0", .date = on(2, 1), .version = "16.12.0"}),
         release({.id = "v17.0.0", .verdict = breaks, .date = on(1, 20), .version = "17.0.0"}),
         release({.id = "v17.1.0", .date = on(3, 1), .version = "17.1.0"})},
        stackWith({PackageUse{"npm", "stripe", "^16.2.0", "16.12.0", "package-lock.json"}}));
    ASSERT_EQ(groups.size(), 1u);
    const ChangeGroup& group = groups.front();
    EXPECT_EQ(group.id, "Shop|npm:stripe");
    EXPECT_EQ(group.app, "Shop");
    EXPECT_EQ(group.service, ServiceRef::vendor("stripe"));
    EXPECT_EQ(group.title, "stripe");
    EXPECT_EQ(group.package, "npm:stripe");
    EXPECT_EQ(group.current, "16.12.0");
    EXPECT_EQ(group.latest, "17.1.0");
    EXPECT_EQ(idsOf(group.releases), (Ids{"v17.1.0", "v16.12.0", "v17.0.0"}));
    EXPECT_EQ(group.verdict, breaks);
    EXPECT_TRUE(group.isForYou());
    EXPECT_EQ(group.lead().change.id, "v17.0.0");
    EXPECT_EQ(group.first(), on(1, 20));
    EXPECT_EQ(group.last(), on(3, 1));
}

// The app is part of the group key, so the same package in Blog forms its own group. All three
// groups touch nothing, and the two dated 1 March keep their input order ahead of the one dated 27
// February. A doesntTouch verdict makes isForYou false.
TEST(ChangeGroups, TheSamePackageInTwoAppsAndAnEntryWithoutPackageGroupApart) {
    const auto groups = ChangeGroups::group(
        {release({.id = "v17.0.0", .date = on(3, 1)}), release({.id = "v17.0.0", .date = on(3, 1), .app = "Blog"}),
         release({.id = "changelog-2026-02-27", .date = on(2, 27), .package = std::nullopt})},
        stackWith({PackageUse{"npm", "stripe", "^16.2.0", std::nullopt, "package.json"}}));
    EXPECT_EQ(groupIds(groups), (Ids{"Shop|npm:stripe", "Blog|npm:stripe", "Shop|changelog-2026-02-27"}));
    const ChangeGroup& entry = groups[2];
    EXPECT_EQ(entry.title, "stripe-node changelog-2026-02-27");
    EXPECT_EQ(entry.package, std::nullopt);
    EXPECT_EQ(entry.current, std::nullopt);
    EXPECT_FALSE(entry.isForYou());
    // Blog has no stack in the dictionary.
    EXPECT_EQ(groups[1].current, std::nullopt);
}

// A resolved version wins. Otherwise the declared range has its leading operator removed, so
// "^22.6.2" becomes "22.6.2". Ecosystem and name match without regard to case but must match in
// full, so "stripe-mock" is passed over. Among real matches, the first in stack order is used.
TEST(ChangeGroups, CurrentIsTheRepositorysVersionOfThePackageMatchedIgnoringCase) {
    const struct {
        const char* name;
        std::vector<PackageUse> packages;
        std::optional<std::string> current;
    } cases[] = {
        {"resolved version", {PackageUse{"npm", "stripe", "^16.2.0", "16.12.0", "package-lock.json"}}, "16.12.0"},
        {"declared range stripped", {PackageUse{"npm", "stripe", "^22.6.2", std::nullopt, "package.json"}}, "22.6.2"},
        {"letter case differs", {PackageUse{"NPM", "Stripe", "~16.1.0", std::nullopt, "package.json"}}, "16.1.0"},
        {"first matching package wins",
         {PackageUse{"npm", "stripe-mock", "1.0.0", std::nullopt, "package.json"},
          PackageUse{"npm", "stripe", std::nullopt, "16.0.0", "a/package-lock.json"},
          PackageUse{"npm", "stripe", std::nullopt, "15.0.0", "b/package-lock.json"}},
         "16.0.0"},
        {"neither version", {PackageUse{"npm", "stripe", std::nullopt, std::nullopt, "package.json"}}, std::nullopt},
        {"other ecosystem", {PackageUse{"pypi", "stripe", "10.0.0", std::nullopt, "requirements.txt"}}, std::nullopt},
    };
    for (const auto& [name, packages, current] : cases) {
        SCOPED_TRACE(name);
        const auto groups = ChangeGroups::group({release({.id = "v17.0.0"})}, stackWith(packages));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].current, current);
    }
}

// Pre-releases and strings that do not parse as versions are dropped. The rest compare by number,
// so 10.0.0 beats 9.10.0. The leading "v" is removed from the result.
TEST(ChangeGroups, LatestIsTheHighestStableVersion) {
    const struct {
        const char* name;
        std::vector<std::optional<std::string>> versions;
        std::optional<std::string> latest;
    } cases[] = {
        {"pre-release and non-version dropped", {"23.0.1", "23.1.0-beta.1", "nightly"}, "23.0.1"},
        {"ordered by value, not text", {"9.10.0", "9.9.0", "v10.0.0"}, "10.0.0"},
        {"only pre-releases", {"2.0.0-rc.1", "2.0.0-alpha"}, std::nullopt},
        {"no versions", {std::nullopt, std::nullopt}, std::nullopt},
    };
    for (const auto& [name, versions, latest] : cases) {
        SCOPED_TRACE(name);
        std::vector<ChangeAssessment> releases;
        for (std::size_t i = 0; i < versions.size(); ++i)
            releases.push_back(release({.id = "r" + std::to_string(i), .version = versions[i]}));
        const auto groups = ChangeGroups::group(releases, {});
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].latest, latest);
    }
}

// Releases at or below the version in use never count as latest. A pre-release in use sits below
// its own release, so 2.0.0 still counts above 2.0.0-beta.1. A version in use that does not parse
// filters nothing, and current still reports it unchanged.
TEST(ChangeGroups, AReleaseAtOrBelowTheVersionInUseIsNeverTheLatest) {
    const struct {
        const char* name;
        std::optional<std::string> resolved;
        std::vector<std::optional<std::string>> versions;
        std::optional<std::string> latest;
    } cases[] = {
        {"an older release alone", "0.18.0", {"0.1.0"}, std::nullopt},
        {"the same version", "0.18.0", {"0.18.0"}, std::nullopt},
        {"older and newer", "0.18.0", {"0.1.0", "0.19.2", "0.17.0"}, "0.19.2"},
        {"only releases below a pre-release in use", "2.0.0-beta.1", {"1.9.0", "2.0.0"}, "2.0.0"},
        {"a version in use that does not read", "workspace", {"0.1.0"}, "0.1.0"},
    };
    for (const auto& [name, resolved, versions, latest] : cases) {
        SCOPED_TRACE(name);
        std::vector<ChangeAssessment> releases;
        for (std::size_t i = 0; i < versions.size(); ++i)
            releases.push_back(release({.id = "r" + std::to_string(i), .package = "npm:@anthropic-ai/sdk",
                                        .version = versions[i]}));
        const auto groups = ChangeGroups::group(
            releases, stackWith({PackageUse{"npm", "@anthropic-ai/sdk", std::nullopt, resolved, "package-lock.json"}}));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].current, resolved);
        EXPECT_EQ(groups[0].latest, latest);
    }
}

// Both lookup verdicts are equally strong, so the newer release, b on 1 February, supplies the
// verdict and the lead. Release c is newer still but weaker.
TEST(ChangeGroups, VerdictIsTheStrongestAndLeadTheNewestReleaseCarryingIt) {
    const auto older = ChangeVerdict::needsLook("It mentions webhooks, which Shop uses.");
    const auto newer = ChangeVerdict::needsLook("It deprecates the Sources API.");
    const auto groups = ChangeGroups::group({release({.id = "a", .verdict = older, .date = on(1, 1)}),
                                             release({.id = "b", .verdict = newer, .date = on(2, 1)}),
                                             release({.id = "c", .date = on(3, 1)})},
                                            {});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].verdict, newer);
    EXPECT_EQ(groups[0].lead().change.id, "b");
    EXPECT_TRUE(groups[0].isForYou());
}

// Groups order by verdict first, breaking before needsLook before doesntTouch. Within a verdict,
// the latest release date comes newest first, with undated groups last in their input order. A
// group with no dated release reports no first and no last.
TEST(ChangeGroups, GroupsSortByVerdictThenByLatestReleaseWithUndatedLast) {
    const auto look = ChangeVerdict::needsLook("It deprecates the Sources API.");
    const auto groups = ChangeGroups::group(
        {release({.id = "q", .package = "npm:quiet-old", .version = "1.0.0"}),
         release({.id = "u", .verdict = look, .package = "npm:undated"}),
         release({.id = "o", .verdict = look, .date = on(1, 1), .package = "npm:older"}),
         release({.id = "n", .verdict = look, .date = on(3, 1), .package = "npm:newer"}),
         release({.id = "b", .verdict = breaks, .date = on(1, 5), .package = "npm:breaking"}),
         release({.id = "u2", .verdict = look, .package = "npm:undated-too"})},
        {});
    EXPECT_EQ(groupIds(groups), (Ids{"Shop|npm:breaking", "Shop|npm:newer", "Shop|npm:older", "Shop|npm:undated",
                                     "Shop|npm:undated-too", "Shop|npm:quiet-old"}));
    EXPECT_EQ(groups[3].first(), std::nullopt);
    EXPECT_EQ(groups[3].last(), std::nullopt);
}

// The releases x and y share a date and keep their input order. first ignores the undated release,
// so it is 1 February.
TEST(ChangeGroups, UndatedReleasesComeLastAndEqualDatesKeepTheirOrder) {
    const auto groups = ChangeGroups::group({release({.id = "undated"}), release({.id = "x", .date = on(2, 1)}),
                                             release({.id = "y", .date = on(2, 1)}), release({.id = "new", .date = on(3, 1)})},
                                            {});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(idsOf(groups[0].releases), (Ids{"new", "x", "y", "undated"}));
    EXPECT_EQ(groups[0].first(), on(2, 1));
}

// The title is the text after the last colon. So "::" gives an empty title, and a path containing
// slashes yields only "kit".
TEST(ChangeGroups, APackageOfColonsAloneHasAnEmptyTitle) {
    const auto groups = ChangeGroups::group({release({.id = "v1", .package = "::"})}, {});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].title, "");
    EXPECT_EQ(ChangeGroups::group({release({.id = "v1", .package = "swift:github.com/acme:kit"})}, {})[0].title, "kit");
}

TEST(ChangeGroups, NoAssessmentsGiveNoGroups) { EXPECT_TRUE(ChangeGroups::group({}, {}).empty()); }

}  // namespace
}  // namespace quillmere
