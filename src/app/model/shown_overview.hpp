#pragma once

// Which of several overviews the screens show when their builds end out of order. Builds run side by side on the
// executor's threads, so one asked for earlier (before a pass, say) can end after one asked for later (after it);
// what it read is then older than what the screens show.

#include <cstdint>

namespace quillmere {

// An overview whose build just ended.
struct OverviewBuild {
    // Builds are numbered in the order they were asked for; a later one read the engine's state no earlier.
    std::uint64_t number = 0;
    // It was built with the apps' code searched (a refresh), not from the saved state alone (the first look).
    bool searched = false;
    // It was built from the engine the model runs now (sample data may have started or ended meanwhile).
    bool ofEngineNow = true;
};

// The overview the screens show now.
struct ShownOverview {
    // Its build's number; 0 while none is shown.
    std::uint64_t number = 0;
    // A refresh of the engine the model runs now has been shown.
    bool searchedByEngineNow = false;
};

// Whether the build takes the screens: it is of the engine run now, it was asked for after the one shown, and an
// overview built without the code searched never replaces a refresh of the same engine.
bool replacesShown(const OverviewBuild& build, const ShownOverview& shown);

}  // namespace quillmere
