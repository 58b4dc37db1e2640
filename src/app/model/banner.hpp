#pragma once

#include <string>

namespace quillmere {

// The one-line status over the main window's detail.
struct Banner {
    enum class Kind {
        wake,
        offline,
        info,
    };

    Kind kind = Kind::info;
    std::string text;
    // Stays until the user dismisses it: no watch pass replaces or clears it (a save that failed).
    bool untilDone = false;

    friend bool operator==(const Banner&, const Banner&) = default;
};

}  // namespace quillmere
