#pragma once

// A notice poster over scratch settings, an in-memory keyring and a status-page API at `apiBase`, and a way to
// build the incident screen against it.

#include <memory>
#include <string>

#include "app/model/notice_poster.hpp"
#include "app/platform/connections/connections.hpp"
#include "app/platform/defaults.hpp"
#include "app/platform/engine_executor.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "app/screens/incident/incident_view.hpp"
#include "screens/incident/incident_fixture.hpp"
#include "support/fake_file_chooser.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere::testing {

class NoticeSetup {
public:
    explicit NoticeSetup(std::string apiBase = "http://127.0.0.1:9")
        : poster(*defaults, executor,
                 [secrets = secrets](const std::string& app) { return storedStatuspage(*secrets, app); },
                 std::move(apiBase)) {
        connect("shop-id");
    }

    // Stores a status page for the app and lets the screen know it is there.
    void connect(const std::string& appId, const std::string& page = "page1") {
        secrets->save("statuspage:" + appId, page + "\nsecret-key");
        inputs.statuspageConnected = true;
    }

    // A screen reading `inputs` whenever it refreshes.
    std::unique_ptr<IncidentView> view() {
        auto made = std::make_unique<IncidentView>([this] { return inputs; }, &poster, &chooser);
        made->resize(900, 900);
        made->show();
        return made;
    }

    ScratchSettings settings;
    std::unique_ptr<Defaults> defaults = std::make_unique<Defaults>(settings.path());
    EngineExecutor executor;
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    NoticePoster poster;
    FakeFileChooser chooser;
    IncidentInputs inputs = incidentInputs(stripeIncident());
};

}  // namespace quillmere::testing
