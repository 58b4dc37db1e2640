#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::text {

// Texts of which every text that `pattern` (compiled without options) matches in contains at least one: a text
// holding none of them holds no match, so a cheap search for them can spare the pattern most texts.
//
// The pattern is read for what it must consume in a row: literal characters, small character classes and the
// alternatives of groups, including what look-behinds and look-aheads require next to a match. Anything this
// reading does not follow (inline options, back references, quoting, verbs and the like) gives none, as does a
// pattern with a way to match that needs no text (an empty match, or one of only classes and wildcards). The
// texts come sorted, each once.
std::optional<std::vector<std::string>> requiredLiterals(std::string_view pattern);

}  // namespace quillmere::text
