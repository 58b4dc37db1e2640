#pragma once

#include "app/platform/desktop/background_hold.hpp"

namespace quillmere {

// The reason the hold carries while the application watches from the background.
inline constexpr const char* watchHoldReason = "Watching the services your apps use";

// Holds the background activity exactly while the application is hidden and has apps to watch; a hold already
// held stays as it is.
void holdWatchWhileHidden(BackgroundHold& hold, bool visible, bool hasApps);

}  // namespace quillmere
