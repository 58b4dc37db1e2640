#pragma once

// The model's values the overview screen reads, as plain values: from the application model in the program
// (main_view_binding.hpp), from the sample data set in `make shots`, from small fixtures in tests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/cards/app_card_content.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

struct OverviewInputs {
    std::vector<WatchedApp> apps;
    // Each app's card, in the apps' order.
    std::vector<AppCardContent> cards;
    // None until the model's first refresh.
    std::optional<Overview> overview;
    // The overview's items above "for information", in its order.
    std::vector<AttentionItem> needs;
    // The sample's moment while sample data is shown, else the clock's.
    Date now{};
    Calendar calendar = Calendar::utc();
    bool ratingPending = false;
    // Each app's last eight days, oldest first, in the apps' order.
    std::vector<std::vector<StripDay>> weeks;
    int servicesWatched = 0;
    std::vector<ChangeGroup> groups;
    // Names the vendors of open incidents; none names them by their id.
    const Catalogue* catalogue = nullptr;
    bool isDemo = false;
    // Whether the code index holds a repository folder for an app id.
    std::function<bool(const std::string&)> repoGranted;
};

}  // namespace quillmere
