/*
 * Maps the verdict's case to its display word and ignores the carried values; any case other than
 * BreaksYou or NeedsLook is DoesntTouch.
 */
#include "core/model/verdicts/change_verdict.hpp"

namespace quillmere {

std::string_view ChangeVerdict::word() const {
    if (std::holds_alternative<BreaksYou>(value)) return "Breaks you";
    if (std::holds_alternative<NeedsLook>(value)) return "Needs a look";
    return "Doesn't touch you";
}

}  // namespace quillmere
