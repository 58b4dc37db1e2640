#pragma once

// What `make shots` draws of adding an app: the welcome screen, and the add-app sheet's three steps over a small
// repository written for the purpose, with a domain whose answers are scripted (no network is used).

#include <filesystem>
#include <memory>
#include <vector>

#include "app/screens/manage/adding_apps.hpp"
#include "app/screens/manage/welcome_model.hpp"
#include "app/platform/engine_executor.hpp"

namespace quillmere {

// Writes a small web shop's repository into `folder`: a manifest naming the payment SDK and an AI SDK, a
// workflow on the source-hosting service's runners and an env template.
void writeSampleRepository(const std::filesystem::path& folder);

// The model the shots' welcome screen and sheet work on: the built-in catalogue, no token held, readings over
// scripted DNS answers, nothing stored.
class SampleAddingApps final : public AddingApps, public WelcomeModel {
public:
    SampleAddingApps();
    ~SampleAddingApps() override;

    bool showWelcome() const override { return true; }
    void setShowWelcome(bool) override {}
    bool showAddApp() const override { return false; }
    void setShowAddApp(bool) override {}
    void startDemo() override {}

    std::shared_ptr<const Catalogue> catalogue() const override;
    bool hasGitHub() const override { return false; }
    std::string uniqueName(const std::string& proposal) const override { return proposal; }
    Date now() const override;
    Calendar calendar() const override;
    void read(QObject* context, ReadingRequest request, std::function<void(std::optional<AppReading>)> done) override;
    std::optional<std::string> addRefusal() const override { return std::nullopt; }
    void add(WatchedApp, std::optional<FolderBookmark>, SecretsToStore) override {}
    void openWebPage(const QUrl&) override {}

private:
    std::shared_ptr<HTTPClient> client_;
    EngineExecutor executor_;
};

}  // namespace quillmere
