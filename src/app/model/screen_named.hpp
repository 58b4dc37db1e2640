#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/model/screen.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The screen a name given at launch opens, or none when the name matches nothing:
//
//     "overview", "needs", "changes", "calendar", "history" (exactly) -> that screen
//     "app:" + text   -> the page of the first app whose name, lower-cased, begins with the text lower-cased
//                        ("app:" alone: the first app)
//     "incident:..."  -> the first incident of the overview that affects its app (the rest is not read)
std::optional<Screen> screenNamed(std::string_view name, const std::vector<WatchedApp>& apps,
                                  const std::optional<Overview>& overview);

}  // namespace quillmere
