/*
 * Decodes a stored check result and refuses a run counted below two.
 */
#include "core/watch/state/check_result.hpp"

#include <string>

namespace quillmere {

void decodeValue(const json::Node& node, CheckResult& out) {
    json::decodeFields(node, out);
    // An absent count marks a single check and passes. A count of 1 or 0 fails at the "count" key.
    if (out.count && *out.count < 2) {
        const json::Node count = node.object().at("count");
        count.fail("A run of checks stands for at least two, not " + std::to_string(*out.count) + ".");
    }
}

}  // namespace quillmere
