#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/stack/code_location.hpp"

namespace quillmere {

// Where each symbol was found: its locations in walk order, at most one per file. A symbol that was
// not found has no entry.
using SymbolLocations = std::map<std::string, std::vector<CodeLocation>>;

// Finds where symbols named in release notes are used in an app's own code.
struct CodeSearch {
    // Walks `folder` (with the walk's skip rules) and, in every code file that is UTF-8 text and
    // mentions at least one of the `anchors` (plain, case-sensitive; no anchors means every code
    // file), looks for each symbol as a whole identifier: taken literally, with no ASCII letter, digit,
    // "_" or "$" directly before or after it. Each file adds the line of the symbol's first such
    // occurrence, and each symbol is reported for at most `limit` files (none for a limit of 0 or less).
    //
    // Empty and repeated symbols are ignored; with no symbol left the folder is not touched and the
    // answer is empty. No value means the folder could not be searched at all (it is missing or cannot
    // be opened), which is not the same as an empty answer: nothing is known about that folder.
    static std::optional<SymbolLocations> find(const std::vector<std::string>& symbols,
                                               const std::filesystem::path& folder,
                                               const std::vector<std::string>& anchors, int limit);
};

}  // namespace quillmere
