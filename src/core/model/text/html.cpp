#include "core/model/text/html.hpp"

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

template <std::size_t N>
void decode(std::string& subject, const std::array<Replacement, N>& replacements) {
    for (const auto& [from, to] : replacements) replaceEvery(subject, from, to);
}

}  // namespace

std::string text(std::string_view markup) {
    std::string plain = withoutTags(markup);
    decode(plain, textEntities);
    plain = spacePattern().replaceAll(plain, " ");
    return std::string(text::trimBlanks(plain));
}

std::string readable(std::string_view markup) {
    std::string plain = text(markup);
    decode(plain, readableEntities);
    return plain;
}

}  // namespace quillmere::HTML
