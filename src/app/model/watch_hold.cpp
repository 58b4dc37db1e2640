#include "app/model/watch_hold.hpp"

namespace quillmere {

void holdWatchWhileHidden(BackgroundHold& hold, bool visible, bool hasApps) {
    if (visible || !hasApps) {
        hold.end();
        return;
    }
    if (!hold.held()) hold.begin(QString::fromUtf8(watchHoldReason));
}

}  // namespace quillmere
