#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/catalogue/rule_book.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// One command rule that matched a file's text.
struct CommandHit {
    ServiceRef service;
    // The rule's pattern with spaces and tabs trimmed from both ends, between backquotes: "`fly deploy`".
    std::string detail;
    // The line of the pattern's first occurrence in the whole file; none when the whole file lacks it.
    std::optional<int> line;

    friend bool operator==(const CommandHit&, const CommandHit&) = default;
};

// Every command rule, in the rule book's order, whose pattern `text` contains (plain, case-sensitive).
// `whole` is the file's full text, where lines are looked up; it differs from `text` only for a package
// manifest, whose script bodies alone are scanned while the line is that of the first mention anywhere in
// the manifest. One command may reveal several services.
std::vector<CommandHit> commandHits(const RuleBook& rules, std::string_view text, std::string_view whole);

}  // namespace quillmere
