#pragma once

// Whether a sentence that another reader attributes to release notes really stands in them. Case,
// punctuation and spacing never matter; letters, marks and numbers of any script do.
//
//     normalise("Drops `Node 18` — use v20+!")                 -> "dropsnode18usev20"
//     isQuoted("It drops Node 18", "…it DROPS Node-18 support…")  -> true
//     isQuoted("node 18", anything)                             -> false (fewer than 12 characters left)

#include <string>
#include <string_view>

namespace quillmere::QuoteCheck {

// The text lower-cased, keeping only its letters, marks and numbers, in order.
std::string normalise(std::string_view text);

// The normalised quote has at least 12 characters and stands in the normalised source.
bool isQuoted(std::string_view quote, std::string_view source);

}  // namespace quillmere::QuoteCheck
