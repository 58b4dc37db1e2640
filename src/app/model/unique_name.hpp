#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// A name for a new app that no watched app has: the proposal with spaces and tabs trimmed from both ends and
// every ":" and "|" replaced by an en dash (app names are part of attention-item ids and check keys, which use
// both as separators), "My app" when nothing is left, then " 2", " 3"... added until it is free:
//
//     "  Site  " -> "Site"      "a:b" -> "a–b"      "Site" with "Site" and "Site 2" taken -> "Site 3"
std::string uniqueName(std::string_view proposal, const std::vector<WatchedApp>& apps);

}  // namespace quillmere
