/*
 * Adapts the one application model to the settings window's interface: most calls pass straight to
 * AppModel or its connections, while opening at login goes through the functions the shell handed
 * in. Connection changes pass their completion callback on unchanged, so the caller hears the
 * keyring's answer from the connections object.
 */
#include "app/screens/settings/model_settings.hpp"

#include "app/screens/pieces/outside_link.hpp"

#include <chrono>

#include "app/model/app_model.hpp"
#include "core/fetch/editions/edition_line.hpp"

namespace quillmere {

ModelSettings::ModelSettings(AppModel& model, Login login, std::function<bool(const QUrl&)> openWebPage)
    : model_(model), login_(std::move(login)), open_(std::move(openWebPage)) {}

Defaults& ModelSettings::defaults() { return model_.defaults(); }

const std::vector<WatchedApp>& ModelSettings::apps() const { return model_.apps(); }

int ModelSettings::servicesWatched() const { return model_.servicesWatched(); }

std::string ModelSettings::serviceList() const {
    // The real clock, also while the sample's own moment is shown elsewhere.
    const Date now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return Lines::serviceList(model_.catalogue(), now, model_.calendar());
}

void ModelSettings::remove(const std::string& app) { model_.remove(app); }

// Off when the shell gave no reader.
bool ModelSettings::loginEnabled() const { return login_.enabled && login_.enabled(); }

std::optional<std::string> ModelSettings::setLogin(bool on) {
    // No setter counts as success; a failed switch returns the shell's reason, or an empty string
    // when it gave none, so a failure is told apart from success even without a sentence.
    if (!login_.set || login_.set(on)) return std::nullopt;
    return login_.problem ? login_.problem(on) : std::string();
}

const ConnectionsState& ModelSettings::connections() const { return model_.connections().state(); }

void ModelSettings::setGitHub(const std::optional<std::string>& token, ConnectionDone done) {
    model_.connections().changeGitHub(token, std::move(done));
}

void ModelSettings::setStripe(const std::optional<std::string>& key, const std::string& app, ConnectionDone done) {
    model_.connections().changeStripe(key, app, std::move(done));
}

void ModelSettings::setStatuspage(const std::optional<std::string>& pageID, const std::optional<std::string>& key,
                                  const std::string& app, ConnectionDone done) {
    model_.connections().changeStatuspage(pageID, key, app, std::move(done));
}

void ModelSettings::openWebPage(const QUrl& page) {
    // The banner callback sets or clears the main window's banner with whatever the helper passes.
    quillmere::openWebPage(open_, page, [this](std::optional<Banner> banner) { model_.setBanner(std::move(banner)); });
}

}  // namespace quillmere
