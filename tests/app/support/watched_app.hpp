#pragma once

#include <string>
#include <utility>

#include "core/watch/state/watched_app.hpp"

namespace quillmere::testing {

// A watched app with an id and a name and nothing else.
inline WatchedApp watchedApp(std::string id, std::string name) {
    WatchedApp app;
    app.id = std::move(id);
    app.name = std::move(name);
    return app;
}

}  // namespace quillmere::testing
