#pragma once

// The lowest layer of the page readers, shared with the status readers and stack judging:
// running a pattern over page text, cutting text in UTF-16 units, and reading one stated date.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/text/regex.hpp"

namespace quillmere::PageReaders {

// A day read from page text and how firm it is.
struct ParsedDate {
    std::string date;       // "yyyy-MM-dd"
    std::string qualifier;  // "exact", "not-before" or "or-later"
    friend bool operator==(const ParsedDate&, const ParsedDate&) = default;
};

// Every match, left to right without overlap, as [whole match, group 1, group 2, ...];
// a group that took no part reads as "".
std::vector<std::vector<std::string>> groups(const text::Regex& regex, std::string_view text);
// The same for the first match only.
std::optional<std::vector<std::string>> first(const text::Regex& regex, std::string_view text);

// The text cut after `count` UTF-16 code units; a cut through a surrogate pair leaves U+FFFD.
//   jsPrefix("ab😀c", 3) == "ab\uFFFD"
std::string jsPrefix(std::string_view text, std::size_t count);

// The one date a short piece of page text states: an ISO day anywhere wins, then "March 5, 2026",
// then "5 March 2026". "Not sooner than" / "no earlier than" make it "not-before", "or later" "or-later".
//   parseDate("No earlier than June 1, 2026") == {"2026-06-01", "not-before"}
std::optional<ParsedDate> parseDate(std::string_view text);

const text::Regex& isoDate();
const text::Regex& monthFirst();
const text::Regex& dayFirst();

}  // namespace quillmere::PageReaders
