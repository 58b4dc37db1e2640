#pragma once

#include <optional>
#include <string_view>

#include "core/model/coding/json.hpp"

namespace quillmere {

// What falls due on a deadline.
enum class DeadlineKind {
    // An AI model the app calls is retired.
    modelRetirement,
    // A runtime version the app declares reaches its end of life.
    runtimeEnd,
    // The TLS certificate of the app's host expires.
    certificate,
    // The registration of the app's domain expires.
    domain,
    // Apple announced a requirement for apps.
    appleRequirement,
};

// The raw text is the case name; any other text gives none.
std::optional<DeadlineKind> deadlineKindFromRawValue(std::string_view rawValue);
std::string_view rawValue(DeadlineKind kind);

void decodeValue(const json::Node& node, DeadlineKind& out);
json::Json encodeValue(DeadlineKind kind);

}  // namespace quillmere
