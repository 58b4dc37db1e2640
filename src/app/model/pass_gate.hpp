#pragma once

#include <chrono>
#include <cstddef>

#include "core/model/date.hpp"

namespace quillmere {

// One watch pass at a time. A pass asked for while one runs is dropped, except that one forced pass is kept and
// runs right after it, however many forced passes were asked for meanwhile.
class PassGate {
public:
    // Whether a pass may start now. When not, a forced pass is remembered for the end of the running one.
    bool enter(bool force);
    // The running pass has ended: answers whether the remembered forced pass is to start now.
    bool leave();
    bool running() const { return running_; }

private:
    bool running_ = false;
    bool forceAfter_ = false;
};

// The saved-state file is written after a pass that read a changed source or has something to notify, and
// otherwise once more than 15 minutes have passed since the last save was asked for, or the last save was asked for
// at a time after now (the clock was set back since).
inline constexpr std::chrono::seconds quietSaveInterval{900};
bool saveDue(int changed, std::size_t notified, Date lastSave, Date now);

}  // namespace quillmere
