/*
 * Copies the body text out of a changed outcome; other outcomes give nothing.
 */
#include "core/fetch/polite/fetch_outcome.hpp"

namespace quillmere {

std::optional<std::string> FetchOutcome::text() const {
    if (const auto* changed = std::get_if<Changed>(&value)) return changed->text;
    return std::nullopt;
}

}  // namespace quillmere
