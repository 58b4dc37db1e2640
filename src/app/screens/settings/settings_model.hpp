#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QUrl>

#include "app/platform/connections/connections.hpp"
#include "app/platform/connections/connections_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

class Defaults;

// What the settings window reads of the application and asks of it. The view is told of changes through
// `SettingsView::refresh`.
class SettingsModel {
public:
    virtual ~SettingsModel() = default;

    // The settings the controls read and write.
    virtual Defaults& defaults() = 0;

    virtual const std::vector<WatchedApp>& apps() const = 0;
    virtual int servicesWatched() const = 0;
    // The line about the service list in use, at the real current time ("Built in", "Version 12", ...).
    virtual std::string serviceList() const = 0;
    // Stops watching the app at once: its grant and connections go with it.
    virtual void remove(const std::string& app) = 0;

    // Whether the application opens at login, as the desktop says now.
    virtual bool loginEnabled() const = 0;
    // Asks for the application to open at login (on) or not (off); whether it worked is read back afterwards. When
    // the desktop did not take it: why, as a sentence.
    virtual std::optional<std::string> setLogin(bool on) = 0;

    // The connections as the screens see them, and their changes (passing no value removes one). A change never
    // waits for the keyring here: `done` runs on this thread once it answered (or at once, for text that cannot
    // be a secret).
    virtual const ConnectionsState& connections() const = 0;
    virtual void setGitHub(const std::optional<std::string>& token, ConnectionDone done) = 0;
    virtual void setStripe(const std::optional<std::string>& key, const std::string& app, ConnectionDone done) = 0;
    virtual void setStatuspage(const std::optional<std::string>& pageID, const std::optional<std::string>& key,
                               const std::string& app, ConnectionDone done) = 0;

    virtual void openWebPage(const QUrl& page) = 0;
};

}  // namespace quillmere
