#include "core/watch/overview/change_group.hpp"

#include <algorithm>
#include <variant>

#include "core/model/hashing.hpp"

namespace quillmere {

bool ChangeGroup::isForYou() const { return !std::holds_alternative<ChangeVerdict::DoesntTouch>(verdict.value); }

std::optional<Date> ChangeGroup::first() const {
    std::optional<Date> earliest;
    for (const auto& release : releases) {
        if (release.change.date && (!earliest || *release.change.date < *earliest)) earliest = release.change.date;
    }
    return earliest;
}

std::optional<Date> ChangeGroup::last() const {
    std::optional<Date> latestDate;
    for (const auto& release : releases) {
        if (release.change.date && (!latestDate || *release.change.date > *latestDate)) latestDate = release.change.date;
    }
    return latestDate;
}

const ChangeAssessment& ChangeGroup::lead() const {
    const auto equal = std::find_if(releases.begin(), releases.end(),
                                    [&](const ChangeAssessment& release) { return release.verdict == verdict; });
    return equal != releases.end() ? *equal : releases.front();
}

}  // namespace quillmere

std::size_t std::hash<quillmere::ChangeGroup>::operator()(const quillmere::ChangeGroup& group) const noexcept {
    return quillmere::hashFields(group.id, group.app, group.service, group.title, group.package, group.current,
                                 group.latest, group.releases, group.verdict);
}
