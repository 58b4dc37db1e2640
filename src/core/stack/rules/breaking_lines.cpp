#include "core/stack/rules/breaking_lines.hpp"

#include <algorithm>

#include "core/model/text/html.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::BreakingLines {
namespace {

constexpr std::string_view outsideBlocks = "p";
// A short paragraph may still be a section heading ("Deprecations:"); a longer one is body text.
constexpr std::size_t headingParagraphMost = 39;
constexpr std::size_t markdownHeadingMost = 6;
constexpr std::size_t lineFewest = 12;
constexpr std::size_t lineMost = 600;
constexpr std::size_t lineWordsFewest = 3;

// Appends each line of `markup` (split at every line feed, empty lines included) as a piece.
void addLines(std::string_view markup, const std::string& tag, std::vector<Piece>& out) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = markup.find('\n', start);
        out.push_back(Piece{tag, std::string(markup.substr(start, end == std::string_view::npos ? end : end - start))});
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

bool containsAnyOf(std::string_view text, const auto& phrases) {
    return std::ranges::any_of(phrases, [text](std::string_view phrase) { return text.find(phrase) != std::string_view::npos; });
}

// One to six "#" and a space: a heading line of Markdown notes, which have no heading tags.
bool isMarkdownHeading(std::string_view text) {
    const std::size_t hashes = std::min(text.find_first_not_of('#'), text.size());
    return hashes >= 1 && hashes <= markdownHeadingMost && hashes < text.size() && text[hashes] == ' ';
}

bool isHeading(const Piece& piece, std::string_view text) {
    return piece.tag.starts_with('h') || isMarkdownHeading(text) ||
           (text::graphemeCount(text) <= headingParagraphMost && sectionHeading().search(text));
}

// Whether a heading opens a breaking section: it names one, or mentions "breaking" anywhere.
bool opensSection(std::string_view heading) {
    return sectionHeading().search(heading) || text::lowercase(heading).find("breaking") != std::string::npos;
}

bool isBreaking(std::string_view text, bool inSection) {
    const std::string lowered = text::lowercase(text);
    return inSection || (containsAnyOf(lowered, keywords) && !containsAnyOf(lowered, negations));
}

std::size_t wordCount(std::string_view text) {
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        if (c == ' ') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

bool isLineSized(std::string_view text) {
    const std::size_t characters = text::graphemeCount(text);
    return characters >= lineFewest && characters <= lineMost && wordCount(text) >= lineWordsFewest;
}

// The code spans of one piece: code elements as readable text first, then backtick spans as written.
std::vector<std::string> codeSpans(std::string_view html) {
    std::vector<std::string> spans;
    for (const auto& match : codeTag().allMatches(html)) spans.push_back(HTML::readable(match.group(1)));
    for (const auto& match : backticks().allMatches(html)) spans.emplace_back(match.group(1));
    return spans;
}

}  // namespace

const text::Regex& blockTag() {
    static const text::Regex pattern =
        text::Regex::builtIn(R"(<(/?)(li|p|h[1-6]|ul|ol|div|tr|blockquote|br)\b[^>]*>)", text::Regex::caseInsensitive);
    return pattern;
}

const text::Regex& sectionHeading() {
    // The class holds the warning sign and the emoji variation selector as two members, so "⚠️" in
    // either order or alone is passed over.
    static const text::Regex pattern = text::Regex::builtIn(
        "^[\u26A0\uFE0F\\s#*]*(breaking changes?|breaking|removed|removals|deprecated|deprecations)\\s*:?$",
        text::Regex::caseInsensitive);
    return pattern;
}

const text::Regex& codeTag() {
    static const text::Regex pattern = text::Regex::builtIn(R"(<code[^>]*>([\s\S]*?)</code>)", text::Regex::caseInsensitive);
    return pattern;
}

const text::Regex& backticks() {
    static const text::Regex pattern = text::Regex::builtIn(R"(`([^`\n]{2,80})`)");
    return pattern;
}

std::vector<Piece> pieces(std::string_view html) {
    std::vector<Piece> out;
    std::string tag(outsideBlocks);
    std::size_t position = 0;
    blockTag().forEachMatch(html, [&](const text::Match& match) {
        addLines(html.substr(position, match.start() - position), tag, out);
        tag = match.group(1) == "/" ? std::string(outsideBlocks) : text::lowercase(match.group(2));
        position = match.end();
        return true;
    });
    addLines(html.substr(position), tag, out);
    return out;
}

std::vector<BreakingLine> find(std::string_view html) {
    std::vector<BreakingLine> lines;
    bool inSection = false;
    for (const auto& piece : pieces(html)) {
        const std::string text = HTML::readable(piece.html);
        if (text.empty()) continue;
        if (isHeading(piece, text)) {
            inSection = opensSection(text);
            continue;
        }
        if (!isBreaking(text, inSection) || !isLineSized(text)) continue;
        if (std::ranges::find(lines, text, &BreakingLine::text) != lines.end()) continue;
        lines.push_back(BreakingLine{text, codeSpans(piece.html)});
    }
    return lines;
}

}  // namespace quillmere::BreakingLines
