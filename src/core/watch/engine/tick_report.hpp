#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/watch/items/attention_item.hpp"

namespace quillmere {

// The outcome of one pass of the watch engine. Starts empty and is filled in; never stored.
struct TickReport {
    // How many of the pass's sources got an outcome from the fetcher.
    int fetched = 0;
    // How many of them had a changed body that was read into the state.
    int changed = 0;
    // How many of them failed.
    int failed = 0;
    // The pass judged the machine offline.
    bool offline = false;
    // The act-now items to notify now, none of them notified before.
    std::vector<AttentionItem> notify;
    // The caught-up sentence when the pass followed a sleep.
    std::optional<std::string> caughtUp;
    // The pass followed a sleep, found the machine online and something was read since the sleep began (by it, or
    // by a pass that ran after the wake before the sleep was noticed): the sleep is caught up.
    bool sleepCaughtUp = false;
};

}  // namespace quillmere
