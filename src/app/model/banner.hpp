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

    friend bool operator==(const Banner&, const Banner&) = default;
};

}  // namespace quillmere
