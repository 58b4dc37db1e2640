#include "core/model/text/html.hpp"

#include <algorithm>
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

// Every occurrence, left to right; replaced text is not searched again. One pass that copies into
// a new string, so a body made of thousands of entities costs time in proportion to its length.
void replaceEvery(std::string& subject, std::string_view from, std::string_view to) {
    std::size_t at = subject.find(from);
    if (at == std::string::npos) return;
    std::string replaced;
    replaced.reserve(subject.size());
    std::size_t copied = 0;
    for (; at != std::string::npos; at = subject.find(from, copied)) {
        replaced.append(subject, copied, at - copied);
        replaced.append(to);
        copied = at + from.size();
    }
    replaced.append(subject, copied, std::string::npos);
    subject = std::move(replaced);
}

// Every tag becomes one space. No tag ends after the last '>', so only the text up to it is
// searched: '<'s that no '>' follows are never tried one after another. Text that is not valid
// UTF-8 is left as it is, as the expression leaves it.
std::string withoutTags(std::string_view markup) {
    const std::size_t lastClose = markup.rfind('>');
    if (lastClose == std::string_view::npos || !text::isValidUtf8(markup)) return std::string(markup);
    std::string plain = tagPattern().replaceAll(markup.substr(0, lastClose + 1), " ");
    plain.append(markup.substr(lastClose + 1));
    return plain;
}

// "&#8217;" and "&#x2019;" become the character they number. A reference to no character (zero, a
// surrogate, past U+10FFFF) becomes U+FFFD; "&#;", "&#x;" and references without their ";" stay as
// they are. One pass, so what a reference decodes to is not read again.
void decodeNumericReferences(std::string& subject) {
    constexpr char32_t replacement = 0xFFFD;
    constexpr char32_t beyond = 0x110000;
    std::size_t at = subject.find("&#");
    if (at == std::string::npos) return;
    std::string decoded;
    decoded.reserve(subject.size());
    std::size_t copied = 0;
    for (; at != std::string::npos; at = subject.find("&#", at)) {
        std::size_t digit = at + 2;
        const bool hex = digit < subject.size() && (subject[digit] == 'x' || subject[digit] == 'X');
        if (hex) ++digit;
        const std::size_t first = digit;
        char32_t value = 0;
        for (; digit < subject.size(); ++digit) {
            const char c = subject[digit];
            int place = -1;
            if (c >= '0' && c <= '9') place = c - '0';
            else if (hex && c >= 'a' && c <= 'f') place = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') place = c - 'A' + 10;
            if (place < 0) break;
            // Held just past the last code point, so no run of digits can overflow it.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(place), beyond);
        }
        if (digit == first || digit >= subject.size() || subject[digit] != ';') {
            at += 2;
            continue;
        }
        const bool character = value != 0 && value < beyond && (value < 0xD800 || value > 0xDFFF);
        decoded.append(subject, copied, at - copied);
        text::appendUtf8(decoded, character ? value : replacement);
        copied = digit + 1;
        at = copied;
    }
    decoded.append(subject, copied, std::string::npos);
    subject = std::move(decoded);
}

template <std::size_t N>
void decode(std::string& subject, const std::array<Replacement, N>& replacements) {
    for (const auto& [from, to] : replacements) replaceEvery(subject, from, to);
}

}  // namespace

std::string text(std::string_view markup) {
    std::string plain = withoutTags(markup);
    decode(plain, textEntities);
    decodeNumericReferences(plain);
    plain = spacePattern().replaceAll(plain, " ");
    return std::string(text::trimBlanks(plain));
}

std::string readable(std::string_view markup) {
    std::string plain = text(markup);
    decode(plain, readableEntities);
    return plain;
}

}  // namespace quillmere::HTML
