#pragma once

// The breaking lines of one release or changelog entry: the sentences that announce a breaking change, a
// removal or a deprecation, with the code spans each one names. The entry's markup is cut into pieces at
// block tags and line feeds, so raw Markdown (no tags at all) reads line by line:
//
//     <h3>⚠ BREAKING CHANGES</h3>                    heading: a breaking section starts
//     <ul><li>remove <code>legacyMode</code></li>      line "remove legacyMode", code {"legacyMode"}
//     <li>Rename `getUser` to `fetchUser`</li></ul>    line, code {"getUser", "fetchUser"}
//     <h3>Features</h3>                                heading: the section ends
//     <p>Added <code>retry</code> option</p>           no keyword, outside a section: not a line
//     <p>The old token endpoint was removed.</p>       keyword "removed": a line anywhere
//
// A heading is a piece in a heading tag, a Markdown heading line ("### Features"), or a short text that
// names a breaking section ("Deprecations:"). Inside a breaking section every text is a line until the next
// heading; outside, a text needs one of the keywords and none of the negations ("no longer need" ...). Only texts of 12 to 600 characters and at least three words count,
// and a text already found is not found again.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/text/regex.hpp"
#include "core/stack/rules/breaking_line.hpp"

namespace quillmere::BreakingLines {

// One line of the markup of one block.
struct Piece {
    // The lower-case name of the block tag the line stands in ("p", "li", "h2" ...); "p" outside any block
    // and after a closing tag.
    std::string tag;
    std::string html;

    friend bool operator==(const Piece&, const Piece&) = default;
};

// The markup cut at every block tag (which leaves no trace) and every line feed, empty lines included.
std::vector<Piece> pieces(std::string_view html);

// The breaking lines of one entry's markup, in document order.
std::vector<BreakingLine> find(std::string_view html);

// The words that make a lower-cased text breaking outside a section, tried in order.
inline constexpr std::array<std::string_view, 14> keywords{
    "breaking", "removed",    "no longer",       "deprecat",    "\u26A0",            "dropped support",   "drop support",
    "renamed",  "must now",   "now requires",    "is now required", "end of life", "will be shut down", "will stop",
};
// The phrases that say something is no longer needed rather than gone.
inline constexpr std::array<std::string_view, 4> negations{
    "no longer need", "no longer require", "no longer have to", "no longer necessary"};

// The patterns, compiled once on first use.
// An opening (group 1 "") or closing (group 1 "/") block tag; group 2 the tag name. Case-insensitive.
const text::Regex& blockTag();
// A whole heading text naming a breaking, removal or deprecation section. Case-insensitive.
const text::Regex& sectionHeading();
// A code element; group 1 its content. Case-insensitive.
const text::Regex& codeTag();
// A backtick span of 2 to 80 characters on one line; group 1 its content.
const text::Regex& backticks();

}  // namespace quillmere::BreakingLines
