#pragma once

#include <vector>

#include "core/model/date.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/watch/state/watch_state.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The whole sample data set: what the application shows, at a fixed present moment, when the user
// explores it without apps of their own.
struct DemoSnapshot {
    // The sample's present moment; the screens use it instead of the clock while the sample is shown.
    Date now{};
    // The sample apps, in the order they are shown.
    std::vector<WatchedApp> apps;
    // What the watch engine would remember after watching the sample apps' services for a while.
    WatchState state;
    // Side signals about the sample apps, as the connections would report them.
    std::vector<SideSignal> observations;

    friend bool operator==(const DemoSnapshot&, const DemoSnapshot&) = default;
};

}  // namespace quillmere
