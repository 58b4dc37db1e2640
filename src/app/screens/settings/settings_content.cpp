/*
 * Produces the plain values behind the settings pickers and the connections tab.
 * connectionSections lists the tab's sections in a fixed order from the watched apps and
 * connection state; the connections tab compares that list whole to decide whether to rebuild, so
 * any value put into a section makes a change in it rebuild the tab.
 */
#include "app/screens/settings/settings_content.hpp"

#include "app/platform/connections/connection_read.hpp"

namespace quillmere {

std::vector<SettingChoice> statusChoices() {
    // No floor leaves each status page's own pace from the service list (every 5 or 10 minutes), never faster; a
    // floor of 5 minutes still leaves the slower pages at theirs.
    return {{0, QStringLiteral("As often as each page allows")},
            {300, QStringLiteral("At most every 5 minutes")},
            {900, QStringLiteral("Every 15 minutes")}};
}

std::vector<SettingChoice> releasesChoices() {
    return {{0, QStringLiteral("Every hour")},
            {21600, QStringLiteral("Every 6 hours")},
            {86400, QStringLiteral("Once a day")}};
}

std::vector<SettingChoice> hourChoices() {
    std::vector<SettingChoice> hours;
    for (int hour = 0; hour < 24; ++hour) {
        // Padded to two digits: 7 becomes "07:00".
        hours.push_back({hour, QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'))});
    }
    return hours;
}

QString repoLine(int repos) {
    return QStringLiteral("Read-only · in your keyring · %1 repo%2")
        .arg(repos)
        .arg(repos == 1 ? QString() : QStringLiteral("s"));
}

namespace {

// A key without a stored problem gives no sentence.
std::optional<std::string> problemOf(const ConnectionsState& state, const std::string& key) {
    const auto found = state.problems.find(key);
    if (found == state.problems.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::vector<ConnectionSection> connectionSections(const std::vector<WatchedApp>& apps, const ConnectionsState& state) {
    using Kind = ConnectionSection::Kind;
    std::vector<ConnectionSection> sections;
    sections.push_back({Kind::github, {}, "GitHub", state.hasGitHub, problemOf(state, ConnectionAccounts::github),
                        state.hasGitHub ? static_cast<int>(state.repos.size()) : 0});
    for (const WatchedApp& app : apps) {
        // Apps whose stack uses nothing of the payment provider get no Stripe section.
        if (app.stack.uses("stripe").empty()) continue;
        sections.push_back({Kind::stripe, app.id, "Stripe · " + app.name, state.stripeApps.count(app.id) > 0,
                            problemOf(state, ConnectionAccounts::stripe(app.id))});
    }
    for (const WatchedApp& app : apps) {
        // Every app gets a status page section, and it never carries a problem sentence.
        sections.push_back({Kind::statuspage, app.id, "Your status page · " + app.name,
                            state.statuspageApps.count(app.id) > 0, std::nullopt});
    }
    // The note always comes last.
    sections.push_back({Kind::note, {}, {}, false, std::nullopt});
    return sections;
}

}  // namespace quillmere
