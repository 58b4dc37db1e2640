#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "app/platform/connections/connections.hpp"
#include "app/screens/settings/settings_content.hpp"

class QVBoxLayout;

namespace quillmere {

class SettingsModel;

// The "Connections" tab: the GitHub token, a Stripe key for each app that uses Stripe, and a status page for
// each app. It never reads a stored secret back: it knows only whether one is stored. What the user types lives
// here until the tab goes away, through every refresh of the model. Each section object is named
// "connection:" + its keyring account ("github", "stripe:" + app id, "statuspage:" + app id) or "connection:note".
// A save or removal waits for the keyring off the main thread; meanwhile its section is busy (its fields and
// button disabled), and what became of it shows when the keyring answered.
class ConnectionSettings : public QWidget {
public:
    ConnectionSettings(SettingsModel& model, QWidget* parent = nullptr);

    // Reads the model again; the sections are made again only when what they show changed.
    void refresh();

private:
    // Makes the sections again from the model, also when they show the same: after a save or removal.
    void remake();
    void rebuild();
    QWidget* githubSection(const ConnectionSection& section);
    QWidget* stripeSection(const ConnectionSection& section);
    QWidget* statuspageSection(const ConnectionSection& section);
    QWidget* noteSection();
    // Notes what became of a save or removal of `account`; true when it took effect.
    bool kept(const std::string& account, ConnectionChange change);
    // Hands a save or removal of `account` to `ask`, unless one of it is under way, and shows the section busy
    // until it is answered; then notes the outcome, calls `took` when it took effect, and shows it.
    void change(const std::string& account, const std::function<void(ConnectionDone)>& ask,
                std::function<void()> took = {});
    bool busy(const std::string& account) const { return busy_.contains(account); }

    SettingsModel& model_;
    QVBoxLayout* column_;
    QWidget* sections_ = nullptr;
    std::vector<ConnectionSection> shown_;

    // What the user typed: the token, and by app id the Stripe keys, page ids and page keys.
    QString github_;
    std::map<std::string, QString> stripe_;
    std::map<std::string, QString> page_;
    std::map<std::string, QString> pageKey_;
    // By account, why its last save or removal did not take effect: the keyring refused it, or the typed text
    // cannot be a secret.
    std::map<std::string, std::string> refused_;
    // Accounts whose save or removal the keyring has not answered yet.
    std::set<std::string> busy_;
};

}  // namespace quillmere
