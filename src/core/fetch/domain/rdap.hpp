#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/date.hpp"

namespace quillmere {

// What a domain's RDAP record says about its registration.
struct RegistrationRecord {
    // The formatted name ("fn") in the vCard of the first entity whose roles include "registrar", or that entity's
    // handle when its vCard names none.
    std::optional<std::string> registrar;
    // The date of the first event whose action is "expiration".
    std::optional<Date> expires;

    friend bool operator==(const RegistrationRecord&, const RegistrationRecord&) = default;
};

}  // namespace quillmere

namespace quillmere::RDAP {

// Reads an RDAP domain answer; nothing when the body is not a JSON object of the class "domain" (an error object,
// `{}` or another object answered with 200 is no registration). Any other missing or differently typed piece
// leaves its field absent: only the first registrar entity and the first expiration event are looked at.
std::optional<RegistrationRecord> registration(std::string_view body);

}  // namespace quillmere::RDAP
