#pragma once

// The one word an app's card shows for what kind of app it is.
//
//     runtimes {"macos"}, services {apple-developer}       -> "Mac"
//     services {stripe}                                     -> "Web"
//     runtimes {"nodejs"}, services {apple-developer}       -> "Web"
//     services {apple-developer · certificates}             -> "Apple"

#include <string>

#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// "Mac" when the app runs on macOS; else "Web" unless it ships through Apple's developer programme, or when it
// also runs on Node.js; else "Apple". Runtime and vendor ids compare exactly.
std::string appKind(const WatchedApp& app);

}  // namespace quillmere
