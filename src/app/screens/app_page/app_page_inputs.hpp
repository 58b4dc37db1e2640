#pragma once

// The model's values the app page reads, as plain values: from the application model in the program
// (main_view_binding.hpp), from the sample data set in `make shots`, from small fixtures in tests.

#include <optional>
#include <vector>

#include "app/model/banner.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

struct AppPageInputs {
    // None once the app is no longer watched.
    std::optional<WatchedApp> app;
    // The attention items above "for information" of all apps, in the overview's order.
    std::vector<AttentionItem> needs;
    // The change groups of all apps, in the model's order.
    std::vector<ChangeGroup> groups;
    // The incidents judged for this app, in the overview's order.
    std::vector<IncidentAssessment> incidents;
    // What is known of the app's services; none reads as nothing read yet.
    std::optional<AppKnowledge> knowledge;
    // The app's strip over `range` days, oldest first.
    std::vector<StripDay> strip;
    int range = 8;
    std::optional<Banner> banner;
    // Read while the page refreshes; never kept.
    const Catalogue* catalogue = nullptr;
    // The sample's moment while sample data is shown, else the clock's.
    Date now{};
    Calendar calendar = Calendar::utc();
};

}  // namespace quillmere
