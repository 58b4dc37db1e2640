#pragma once

// The add-app sheet's model for tests: the bundled catalogue, real connections over an in-memory keyring, a
// real engine executor running the real reading over a client the test scripts (and may hold), and a record
// of the apps added.

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/screens/manage/adding_apps.hpp"
#include "app/model/unique_name.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/guarded_job.hpp"
#include "app/platform/logging.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "support/model_setup.hpp"
#include "support/no_certificates.hpp"

namespace quillmere::testing {

class FakeAddingApps final : public AddingApps {
public:
    FakeAddingApps() : connections(secrets, client, executor) {}

    // The sheet's part.
    std::shared_ptr<const Catalogue> catalogue() const override { return inUse; }
    bool hasGitHub() const override { return connections.state().hasGitHub; }
    std::string uniqueName(const std::string& proposal) const override { return quillmere::uniqueName(proposal, apps); }
    Date now() const override { return moment; }
    Calendar calendar() const override { return Calendar::utc(); }
    void read(QObject* context, ReadingRequest request, std::function<void(std::optional<AppReading>)> done) override {
        requests.push_back(request);
        executor.run(context,
                     guardedJob(
                         [request, client = client, fail = failReading] {
                             if (fail) throw std::runtime_error("the reading broke");
                             return readApp(request, client, std::make_shared<NoCertificates>());
                         },
                         quillmereScreens),
                     std::move(done));
    }
    std::optional<std::string> addRefusal() const override { return refusal; }
    void add(WatchedApp app, std::optional<FolderBookmark> bookmark, SecretsToStore secrets) override {
        // As the model does: a refused app is dropped, and so are its secrets.
        if (refusal) return;
        apps.push_back(std::move(app));
        bookmarks.push_back(std::move(bookmark));
        storeSecrets(connections, secrets, apps.back());
    }
    void openWebPage(const QUrl& page) override { opened.push_back(page); }

    Date moment = *civilDate(2026, 12, 14, 10, 0);
    // The catalogue in use; a test replaces it as a newer edition would.
    std::shared_ptr<const Catalogue> inUse = std::make_shared<const Catalogue>(Catalogue::bundled());
    // Why apps are refused, as when nothing is saved this run.
    std::optional<std::string> refusal;
    // The reading throws.
    bool failReading = false;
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
