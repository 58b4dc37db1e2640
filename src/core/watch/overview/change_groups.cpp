#include "core/watch/overview/change_groups.hpp"

#include <algorithm>
#include <unordered_map>
#include <variant>

#include "core/model/sem_ver.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::ChangeGroups {
namespace {

int weight(const ChangeVerdict& verdict) {
    if (std::holds_alternative<ChangeVerdict::BreaksYou>(verdict.value)) return 2;
    if (std::holds_alternative<ChangeVerdict::NeedsLook>(verdict.value)) return 1;
    return 0;
}

std::string keyOf(const ChangeAssessment& assessment) {
    return assessment.app + "|" + assessment.change.package.value_or(assessment.change.id);
}

// "npm:stripe" gives "stripe"; the last non-empty piece between colons.
std::string shortName(const std::string& package) {
    const auto pieces = text::nonEmptyParts(package, ':');
    return pieces.empty() ? std::string() : std::string(pieces.back());
}

std::optional<std::string> versionInUse(const std::string& package, const AppStack& stack) {
    const std::string wanted = text::lowercase(package);
    for (const auto& use : stack.packages) {
        if (text::lowercase(use.ecosystem + ":" + use.name) == wanted) return use.version();
    }
    return std::nullopt;
}

// The highest stable version among the releases. When the version in use reads as one, only a version above it
// counts: a release at or below it is no step up.
std::optional<std::string> highestStable(const std::vector<ChangeAssessment>& releases,
                                         const std::optional<std::string>& current) {
    const std::optional<SemVer> inUse = current ? SemVer::parse(*current) : std::nullopt;
    std::optional<SemVer> highest;
    for (const auto& release : releases) {
        if (!release.change.version) continue;
        const auto version = SemVer::parse(*release.change.version);
        if (!version || version->isPrerelease()) continue;
        if (inUse && !(*inUse < *version)) continue;
        if (!highest || *version > *highest) highest = version;
    }
    if (!highest) return std::nullopt;
    return highest->description();
}

ChangeGroup build(std::string key, std::vector<ChangeAssessment> releases,
                  const std::map<std::string, AppStack>& stacks) {
    std::stable_sort(releases.begin(), releases.end(), [](const ChangeAssessment& a, const ChangeAssessment& b) {
        return a.change.date.value_or(Date::min()) > b.change.date.value_or(Date::min());
    });
    const ChangeAssessment* strongest = &releases.front();
    for (const auto& release : releases) {
        if (weight(release.verdict) > weight(strongest->verdict)) strongest = &release;
    }
    const ChangeAssessment& newest = releases.front();
    ChangeGroup group;
    group.id = std::move(key);
    group.app = newest.app;
    group.service = newest.change.service;
    group.package = newest.change.package;
    group.title = group.package ? shortName(*group.package) : newest.change.title;
    if (group.package) {
        if (const auto stack = stacks.find(group.app); stack != stacks.end())
            group.current = versionInUse(*group.package, stack->second);
    }
    group.latest = highestStable(releases, group.current);
    group.verdict = strongest->verdict;
    group.releases = std::move(releases);
    return group;
}

}  // namespace

std::vector<ChangeGroup> group(const std::vector<ChangeAssessment>& assessments,
                               const std::map<std::string, AppStack>& stacks) {
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::vector<ChangeAssessment>> byKey;
    for (const auto& assessment : assessments) {
        auto key = keyOf(assessment);
        auto& members = byKey[key];
        if (members.empty()) keys.push_back(std::move(key));
        members.push_back(assessment);
    }
    std::vector<ChangeGroup> groups;
    groups.reserve(keys.size());
    for (auto& key : keys) {
        auto releases = std::move(byKey[key]);
        groups.push_back(build(std::move(key), std::move(releases), stacks));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const ChangeGroup& a, const ChangeGroup& b) {
        if (weight(a.verdict) != weight(b.verdict)) return weight(a.verdict) > weight(b.verdict);
        return a.last().value_or(Date::min()) > b.last().value_or(Date::min());
    });
    return groups;
}

}  // namespace quillmere::ChangeGroups
