#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/platform/defaults.hpp"
#include "core/model/date.hpp"
#include "core/watch/overview/overview.hpp"

namespace quillmere {

// Incidents watched to their end count as kept promises for the rating moment, each incident once.
struct KeptPromises {
    // Incidents counted now for the first time, sorted.
    std::vector<std::string> fresh;
    // Every incident counted so far, oldest first, at most `remembered` of them.
    std::vector<std::string> counted;

    static constexpr std::size_t remembered = 100;
};

// The promises an overview keeps at `moment`, given those counted before: the ids of the incidents judged for some
// app that are no maintenance, named their components and are active at the moment, less those already counted.
// None while anything needs the user now, or when there is nothing new.
std::optional<KeptPromises> keptPromises(const Overview& overview, Date moment,
                                         const std::vector<std::string>& counted);

// Counts the overview's new kept promises into the defaults: one good result each in the rating record, the ids
// under "ratingIncidents". Answers whether anything was counted.
bool noteKeptPromises(Defaults& defaults, const Overview& overview, Date moment, Date now);

}  // namespace quillmere
