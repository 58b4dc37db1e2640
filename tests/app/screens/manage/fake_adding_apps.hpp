#pragma once

// The add-app sheet's model for tests: the bundled catalogue, real connections over an in-memory keyring, a
// real engine executor running the real reading over a client the test scripts (and may hold), and a record
// of the apps added.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/screens/manage/adding_apps.hpp"
#include "app/model/unique_name.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "support/model_setup.hpp"
#include "support/no_certificates.hpp"

namespace quillmere::testing {

class FakeAddingApps final : public AddingApps {
public:
    FakeAddingApps() : connections(secrets, client, executor) {}

    // The sheet's part.
    const Catalogue& catalogue() const override { return Catalogue::bundled(); }
    bool hasGitHub() const override { return connections.state().hasGitHub; }
    std::string uniqueName(const std::string& proposal) const override { return quillmere::uniqueName(proposal, apps); }
    Date now() const override { return moment; }
    Calendar calendar() const override { return Calendar::utc(); }
    void read(QObject* context, ReadingRequest request, std::function<void(AppReading)> done) override {
        requests.push_back(request);
        executor.run(
            context, [request, client = client] { return readApp(request, client, std::make_shared<NoCertificates>()); },
            std::move(done));
    }
    ConnectionChange setGitHub(const std::string& token) override { return connections.setGitHub(token); }
    ConnectionChange setStripe(const std::string& key, const std::string& app) override {
        return connections.setStripe(key, app);
    }
    void noteConnectionProblem(const std::string& key, const std::string& sentence) override {
        connections.noteProblem(key, sentence);
    }
    void add(WatchedApp app, std::optional<FolderBookmark> bookmark) override {
        apps.push_back(std::move(app));
        bookmarks.push_back(std::move(bookmark));
    }
    void openWebPage(const QUrl& page) override { opened.push_back(page); }

    Date moment = *civilDate(2026, 12, 14, 10, 0);
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    std::shared_ptr<HeldClient> client = std::make_shared<HeldClient>();
    std::vector<ReadingRequest> requests;
    std::vector<WatchedApp> apps;
    std::vector<std::optional<FolderBookmark>> bookmarks;
    std::vector<QUrl> opened;
    // Declared last but one: the executor waits for its jobs before the client and the store go.
    EngineExecutor executor;
    Connections connections;
};

}  // namespace quillmere::testing
