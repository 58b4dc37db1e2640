#pragma once

// The model's values the incident screen reads, as plain values: from the application model in the program
// (main_view_binding.hpp), from the sample data set in `make shots`, from small fixtures in tests.

#include <optional>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

struct IncidentInputs {
    // The incident judged for the app; none once the overview no longer holds it.
    std::optional<IncidentAssessment> assessment;
    // The first watched app whose name is exactly the assessment's app name; none after a rename or removal.
    std::optional<WatchedApp> app;
    // Read while the screen refreshes; never kept.
    const Catalogue* catalogue = nullptr;
    // The sample's moment while sample data is shown, else the clock's.
    Date now{};
    Calendar calendar = Calendar::utc();
    // Sample data is shown: the status-page button sends nothing.
    bool isDemo = false;
    // The app has a status page's id and key stored (the secrets themselves are read only when posting).
    bool statuspageConnected = false;
    // What is known of the app's services; none reads as nothing read yet.
    std::optional<AppKnowledge> knowledge;
    // Every incident judged for the app, in the overview's order: what else is live for it.
    std::vector<IncidentAssessment> incidents;
};

}  // namespace quillmere
