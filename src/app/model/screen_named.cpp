/*
 * Turns a name given at launch into a Screen. Exact list names map through a fixed table. An
 * "app:" name matches, case-insensitively, the start of the apps' names in the user's order. Any
 * "incident:" name picks the overview's first affecting incident, whatever follows the colon.
 */
#include "app/model/screen_named.hpp"

#include <array>
#include <utility>

#include <QString>

#include "app/platform/qt_text.hpp"
#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere {
namespace {

std::optional<Screen> appWhoseNameBegins(std::string_view start, const std::vector<WatchedApp>& apps) {
    // Both sides are lower-cased as QString, so letters beyond ASCII compare too. An empty text
    // matches every name, so the first app wins. With no apps there is no screen.
    const QString wanted = qt(start).toLower();
    for (const auto& app : apps) {
        if (qt(app.name).toLower().startsWith(wanted)) return Screen::appPage(app.id);
    }
    return std::nullopt;
}

std::optional<Screen> firstAffectingIncident(const std::optional<Overview>& overview) {
    // Before the first overview there are no incidents to choose from.
    if (!overview) return std::nullopt;
    for (const auto& assessment : overview->incidents) {
        if (IncidentReach::verdictOf(assessment) == IncidentReach::Verdict::affecting)
            return Screen::incidentOf(assessment.app, assessment.incident.id);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Screen> screenNamed(std::string_view name, const std::vector<WatchedApp>& apps,
                                  const std::optional<Overview>& overview) {
    static constexpr std::array<std::pair<std::string_view, Screen::Kind>, 5> lists{{
        {"overview", Screen::Kind::overview},
        {"needs", Screen::Kind::needs},
        {"changes", Screen::Kind::changes},
        {"calendar", Screen::Kind::calendar},
        {"history", Screen::Kind::history},
    }};
    for (const auto& [listName, kind] : lists) {
        if (name == listName) return Screen::of(kind);
    }
    constexpr std::string_view appPrefix = "app:";
    if (name.starts_with(appPrefix)) return appWhoseNameBegins(name.substr(appPrefix.size()), apps);
    if (name.starts_with("incident:")) return firstAffectingIncident(overview);
    return std::nullopt;
}

}  // namespace quillmere
