#pragma once

// What the settings window shows, as plain values: the choices of its pickers, the hours of quiet time, and the
// sections of the connections tab.
//
//     connectionSections(apps {Shop (stripe/checkout, stripe), Blog}, nothing connected)
//       -> GitHub · "Stripe · Shop" · "Your status page · Shop" · "Your status page · Blog" · note

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "app/platform/connections/connections_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// One choice of a picker: the number stored and its label.
struct SettingChoice {
    int value = 0;
    QString label;

    friend bool operator==(const SettingChoice&, const SettingChoice&) = default;
};

// "Status pages": 0 "As often as each page allows", 300 "At most every 5 minutes", 900 "Every 15 minutes". A
// page is read no more often than its own pace from the service list, whatever the choice.
std::vector<SettingChoice> statusChoices();
// "Releases and changelogs": 0 "Every hour", 21600 "Every 6 hours", 86400 "Once a day".
std::vector<SettingChoice> releasesChoices();
// The hours 0 to 23, labelled "00:00" to "23:00".
std::vector<SettingChoice> hourChoices();

// "Read-only · in your keyring · 1 repo", "… 0 repos", "… 3 repos".
QString repoLine(int repos);

// One section of the connections tab, top to bottom.
struct ConnectionSection {
    enum class Kind {
        github,
        stripe,
        statuspage,
        // The closing note.
        note,
    };

    Kind kind = Kind::note;
    // The app's id; empty for GitHub and the note.
    std::string app;
    // "GitHub", "Stripe · " + name, "Your status page · " + name; empty for the note.
    std::string header;
    // A secret is stored: the section offers "Remove" instead of its fields.
    bool connected = false;
    // The sentence of a failing connection ("github" or "stripe:" + app id); status pages show none.
    std::optional<std::string> problem;
    // GitHub while connected: how many of the apps' repositories were found.
    int repos = 0;

    friend bool operator==(const ConnectionSection&, const ConnectionSection&) = default;
};

// GitHub; a Stripe section for every app (in order) whose stack uses the payment provider or one of its
// products; a status-page section for every app; the note.
std::vector<ConnectionSection> connectionSections(const std::vector<WatchedApp>& apps, const ConnectionsState& state);

namespace SettingsText {
inline const QString githubFooter = QStringLiteral(
    "A fine-grained token with read-only access to Actions and Metadata on your apps' repos. Quillmere reads when "
    "your workflows ran, so an Actions outage can be checked against your runs.");
inline const QString stripeFooter = QStringLiteral(
    "A restricted key with Balance: Read only. Quillmere checks the API itself every 5 minutes, often before the "
    "status page says anything. It can't see customers or payouts.");
inline const QString statuspageFooter =
    QStringLiteral("Atlassian Statuspage. Used only when you press Post on a drafted notice.");
inline const QString connectionsNote = QStringLiteral(
    "Every connection is read-only, except posting a notice you've pressed Post on. Quillmere never deploys or "
    "changes anything for you.");
inline const QString keyringRefused = QStringLiteral("The keyring refused it. Nothing was saved.");
inline const QString generalFooter = QStringLiteral(
    "Everything Quillmere keeps stays on this computer, in its own folders and your keyring. Stopping watching an "
    "app removes its grant too.");
inline const QString watchingFooter = QStringLiteral(
    "Quillmere watches while your computer is awake. When it wakes, it catches up and tells you only what "
    "changed. Sources that can say \"nothing new\" cost almost nothing to ask; slower ones are read less often "
    "whatever you choose.");
inline const QString notificationsFooter = QStringLiteral(
    "Quillmere notifies only for something affecting an app's customers now, or a date within 7 days or already past, "
    "each "
    "once. In quiet hours, only an app being affected gets through; a date waits until they end.");
inline const QString appearanceFooter = QStringLiteral(
    "Following the computer tints selection only; text on colour stays indigo so it stays readable.");
}  // namespace SettingsText

}  // namespace quillmere
