#pragma once

// What one app's card in the overview's grid shows, worked out from the model's values: the app's name and kind,
// how many services it uses, its strip over the overview's range and the line under it.
//
//     range 8                       -> cells 22 high, 3 apart, corners 3
//     range 30                      -> cells 16 high, 3 apart, corners 3
//     range 90                      -> cells 16 high, 1 apart, corners 1
//     "Shop", 3 services, strip with one bad day, note "Normal"
//                                   -> spoken "Shop, 3 services, 28 October: Stripe down, affected Shop. Normal"

#include <optional>
#include <string>
#include <vector>

#include "app/model/banner.hpp"
#include "app/screens/pieces/strip_view.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

struct AppCardContent {
    // The app's id: pressing the card opens its page.
    std::string id;
    std::string name;
    // "Mac", "Web" or "Apple".
    std::string kind;
    int services = 0;
    // The app's strip over `range` days, oldest first.
    std::vector<StripDay> days;
    int range = 8;
    // The strip is dimmed while the offline banner is up.
    bool dimmed = false;
    std::string note;

    friend bool operator==(const AppCardContent&, const AppCardContent&) = default;
};

// `days` is the app's strip over `range` days and `note` the line under its card.
AppCardContent appCardContent(const WatchedApp& app, std::vector<StripDay> days, int range,
                              const std::optional<Banner>& banner, std::string note);

// Taller cells for a week, narrower gaps and corners beyond a month.
StripGeometry cardStrip(int range);

// The card as one spoken element: the name, the count of services, the strip's summary and the note.
std::string cardSpokenName(const AppCardContent& content);

}  // namespace quillmere
