#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/verdicts/change_assessment.hpp"
#include "core/model/verdicts/change_verdict.hpp"

namespace quillmere {

// One row of the changes screen: the releases of one package (or one changelog entry) for one app, with the
// versions in use and available and the strongest verdict among them. Built by ChangeGroups::group, which
// guarantees at least one release.
struct ChangeGroup {
    // The app's name, "|", then the package or, without one, the change id.
    std::string id;
    // The newest release's app, service and package.
    std::string app;
    ServiceRef service;
    // The package's short name ("stripe" for "npm:stripe"), or the newest release's title without a package.
    std::string title;
    std::optional<std::string> package;
    // The version the app's repository uses.
    std::optional<std::string> current;
    // The highest stable version among the releases.
    std::optional<std::string> latest;
    // Newest first; undated releases last.
    std::vector<ChangeAssessment> releases;
    // The strongest verdict: breaks you, then needs a look, then doesn't touch you.
    ChangeVerdict verdict;

    // The verdict is not "doesn't touch you".
    bool isForYou() const;
    // The earliest and the latest date among the dated releases; nothing when none is dated.
    std::optional<Date> first() const;
    std::optional<Date> last() const;
    // The newest release whose verdict equals the group's in full, else the newest release.
    const ChangeAssessment& lead() const;

    friend bool operator==(const ChangeGroup&, const ChangeGroup&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::ChangeGroup> {
    std::size_t operator()(const quillmere::ChangeGroup& group) const noexcept;
};
