#include "app/model/app_kind.hpp"

#include <algorithm>

namespace quillmere {

namespace {

bool runsOn(const WatchedApp& app, const std::string& runtime) {
    return std::any_of(app.stack.runtimes.begin(), app.stack.runtimes.end(),
                       [&runtime](const RuntimeUse& use) { return use.runtime == runtime; });
}

}  // namespace

std::string appKind(const WatchedApp& app) {
    if (runsOn(app, "macos")) return "Mac";
    if (!app.shipsToAppStore()) return "Web";
    if (runsOn(app, "nodejs")) return "Web";
    return "Apple";
}

}  // namespace quillmere
