#pragma once

#include <optional>
#include <string_view>

#include "core/model/coding/enum_cases.hpp"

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

// Stored as its case name; any other text fails to decode.
inline constexpr EnumCases<DeadlineKind, std::string_view, 5> deadlineKindCases{"DeadlineKind", {{
    {DeadlineKind::modelRetirement, "modelRetirement"},
    {DeadlineKind::runtimeEnd, "runtimeEnd"},
    {DeadlineKind::certificate, "certificate"},
    {DeadlineKind::domain, "domain"},
    {DeadlineKind::appleRequirement, "appleRequirement"},
}}};
constexpr const auto& casesOf(DeadlineKind) { return deadlineKindCases; }

}  // namespace quillmere
