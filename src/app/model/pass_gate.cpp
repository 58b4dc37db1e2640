#include "app/model/pass_gate.hpp"

namespace quillmere {

bool PassGate::enter(bool force) {
    if (running_) {
        if (force) forceAfter_ = true;
        return false;
    }
    running_ = true;
    return true;
}

bool PassGate::leave() {
    running_ = false;
    const bool again = forceAfter_;
    forceAfter_ = false;
    return again;
}

bool saveDue(int changed, std::size_t notified, Date lastSave, Date now) {
    // A last save "after now" was asked for while the clock ran ahead: waiting for the clock to reach it would leave
    // what was read since unsaved for as long as it was ahead.
    return changed >= 1 || notified > 0 || lastSave > now || timeBetween(lastSave, now) > quietSaveInterval;
}

}  // namespace quillmere
