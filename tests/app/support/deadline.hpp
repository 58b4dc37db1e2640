#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/stack/deadlines/deadline.hpp"

namespace quillmere::testing {

// An exact deadline of a kind for a subject on a date, of one app or, without an app, of every app.
inline Deadline deadline(DeadlineKind kind, std::string subject, Date date, std::optional<std::string> app = {}) {
    Deadline made;
    made.kind = kind;
    made.subject = std::move(subject);
    made.date = date;
    made.app = std::move(app);
    made.qualifier = "exact";
    return made;
}

}  // namespace quillmere::testing
