/*
 * Turns markup into plain text. `text` puts a space in place of each tag, decodes a short entity
 * table, folds every run of white space into one space and trims the ends. `readable` runs that
 * same pass and then decodes a wider table that adds curly quotes, angle brackets, dashes and the
 * ellipsis. Tags are removed before any entity is decoded, so "&lt;b&gt;" is never taken for a
 * tag: `readable` turns it into a literal "<b>".
 */
#include "core/fetch/text/html.hpp"

#include <array>
#include <utility>

#include "core/model/text/regex.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::HTML {
namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

const text::Regex& tagPattern() {
    static const text::Regex pattern = text::Regex::builtIn(R"(<[^>]+>)");
    return pattern;
}

const text::Regex& spacePattern() {
    static const text::Regex pattern = text::Regex::builtIn(R"(\s+)");
    return pattern;
}

constexpr std::array<Replacement, 7> textEntities{{
    {"&nbsp;", " "},
    {"&#160;", " "},
    {"&amp;", "&"},
    {"&#x27;", "'"},
    {"&#39;", "'"},
    {"&rsquo;", "'"},
    {"&quot;", "\""},
}};

constexpr std::array<Replacement, 16> readableEntities{{
    {"&nbsp;", " "},
    {"&#160;", " "},
    {"&amp;", "&"},
    {"&#x27;", "'"},
    {"&#39;", "'"},
    {"&rsquo;", "'"},
    {"&lsquo;", "'"},
    {"&apos;", "'"},
    {"&quot;", "\""},
    {"&ldquo;", "\""},
    {"&rdquo;", "\""},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&mdash;", "\u2014"},
    {"&ndash;", "\u2013"},
    {"&hellip;", "\u2026"},
}};

// Every occurrence, left to right; replaced text is not searched again.
void replaceEvery(std::string& subject, std::string_view from, std::string_view to) {
    std::size_t at = subject.find(from);
    while (at != std::string::npos) {
        subject.replace(at, from.size(), to);
        // The search resumes after the inserted text, so a replacement that contains the pattern
        // is not replaced again: "&amp;amp;" with "&amp;" -> "&" gives "&amp;", not "&".
        at = subject.find(from, at + to.size());
    }
}

template <std::size_t N>
void decode(std::string& subject, const std::array<Replacement, N>& replacements) {
    // Tables are applied entry by entry, in order, so an earlier result can be decoded by a later
    // entry: "&amp;quot;" becomes "&quot;" and then a double quote.
    for (const auto& [from, to] : replacements) replaceEvery(subject, from, to);
}

}  // namespace

std::string text(std::string_view markup) {
    std::string plain = tagPattern().replaceAll(markup, " ");
    decode(plain, textEntities);
    // White space is folded after decoding, so spaces that come from "&nbsp;" join the runs next
    // to them.
    plain = spacePattern().replaceAll(plain, " ");
    return std::string(text::trimBlanks(plain));
}

std::string readable(std::string_view markup) {
    std::string plain = text(markup);
    // The second table runs over already folded text, and its entries add no white space, so the
    // single spacing holds.
    decode(plain, readableEntities);
    return plain;
}

}  // namespace quillmere::HTML
