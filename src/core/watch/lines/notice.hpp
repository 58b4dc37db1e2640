#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/model/hashing.hpp"

namespace quillmere {

// A notice the developer can send to an app's own customers about an outside incident: a one-line headline and a
// one-paragraph body. The user may edit both before posting it.
struct Notice {
    std::string title;
    std::string message;

    friend bool operator==(const Notice&, const Notice&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::Notice> {
    std::size_t operator()(const quillmere::Notice& notice) const noexcept {
        return quillmere::hashFields(notice.title, notice.message);
    }
};
