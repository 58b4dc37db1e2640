#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "core/watch/state/check_result.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere {

// A check joins the last record under its key when both passed or both failed and it came less than this
// long after that record's latest check.
inline constexpr std::chrono::seconds checkJoinWindow{1800};
// The most check records kept under one key; the oldest go first.
inline constexpr std::size_t checksKeptPerKey = 3000;

// Adds one check result to `state.checks[key]` (an absent key counts as an empty list): it either joins
// the last record into a run (the new check's at, ok, status and milliseconds, `from` the last record's
// start, `count` one more than the last record's, which counts 1 without one) or is appended unchanged.
// Then only the newest `checksKeptPerKey` records are kept. Nothing else of the state changes.
void stateAppend(WatchState& state, const std::string& key, const CheckResult& result);

}  // namespace quillmere
