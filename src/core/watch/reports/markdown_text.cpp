#include "core/watch/reports/markdown_text.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <unicode/uchar.h>

#include "core/model/text/unicode.hpp"

namespace quillmere::Reports {
namespace {

constexpr char32_t firstStrongIsolate = 0x2068;
constexpr char32_t popDirectionalIsolate = 0x2069;
constexpr char32_t popDirectionalFormatting = 0x202C;

bool isLineBreak(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// LEFT-TO-RIGHT and RIGHT-TO-LEFT EMBEDDING and OVERRIDE, closed by POP DIRECTIONAL FORMATTING.
bool opensEmbedding(char32_t c) { return c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E; }
// LEFT-TO-RIGHT, RIGHT-TO-LEFT and FIRST STRONG ISOLATE, closed by POP DIRECTIONAL ISOLATE.
bool opensIsolate(char32_t c) { return c >= 0x2066 && c <= 0x2068; }
bool isBidiControl(char32_t c) {
    return opensEmbedding(c) || opensIsolate(c) || c == popDirectionalFormatting || c == popDirectionalIsolate;
}

// A character written right to left (bidirectional class R or AL: Hebrew, Arabic and the like).
bool isRightToLeft(char32_t c) {
    const UCharDirection direction = u_charDirection(static_cast<UChar32>(c));
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

bool isAsciiAlphanumeric(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// The text's code points on one line, its bidirectional controls balanced; whether it needs isolating.
struct OneLine {
    std::u32string text;
    bool directional = false;
};

OneLine oneLine(std::string_view outside) {
    OneLine line;
    // The controls still open, innermost last, and where in them each open isolate sits: a pop of an isolate
    // closes the embeddings opened inside it too, and finds its isolate without searching.
    std::vector<char32_t> open;
    std::vector<std::size_t> isolates;
    for (std::size_t at = 0; at < outside.size();) {
        const char32_t c = text::nextCodePoint(outside, at);
        if (isLineBreak(c)) {
            line.text += U' ';
            continue;
        }
        if (isBidiControl(c)) line.directional = true;
        if (c == popDirectionalFormatting) {
            if (open.empty() || !opensEmbedding(open.back())) continue;
            open.pop_back();
        } else if (c == popDirectionalIsolate) {
            if (isolates.empty()) continue;
            open.resize(isolates.back());
            isolates.pop_back();
        } else if (opensIsolate(c)) {
            isolates.push_back(open.size());
            open.push_back(c);
        } else if (opensEmbedding(c)) {
            open.push_back(c);
        } else if (isRightToLeft(c)) {
            line.directional = true;
        }
        line.text += c;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        line.text += opensIsolate(*it) ? popDirectionalIsolate : popDirectionalFormatting;
    return line;
}

std::string utf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) text::appendUtf8(out, c);
    return out;
}

std::string isolated(const OneLine& line, std::string body) {
    if (!line.directional) return body;
    std::string out;
    text::appendUtf8(out, firstStrongIsolate);
    out += body;
    text::appendUtf8(out, popDirectionalIsolate);
    return out;
}

// How many digits the text starts with.
std::size_t leadingDigits(const std::u32string& text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= U'0' && text[count] <= U'9') ++count;
    return count;
}

// Whether the mark at `at` must be escaped: the inline marks always (an underscore between two letters or
// digits cannot be emphasis), and at the very start the marks of a heading, list, quote or rule. `digits` is
// how many digits the text starts with.
bool needsEscape(const std::u32string& text, std::size_t at, std::size_t digits) {
    const char32_t c = text[at];
    switch (c) {
        case U'\\': case U'`': case U'*': case U'[': case U']': case U'<': case U'>': case U'~': case U'&':
        case U'|': case U'#':
            return true;
        case U'_':
            return at == 0 || at + 1 == text.size() || !isAsciiAlphanumeric(text[at - 1]) ||
                   !isAsciiAlphanumeric(text[at + 1]);
        case U'-': case U'+': case U'=':
            return at == 0;
        case U'.': case U')': {
            // "1. " and "1) " start an ordered list: only right after the text's leading digits.
            return at > 0 && at == digits;
        }
        default:
            return false;
    }
}

}  // namespace

std::string literal(std::string_view outside) {
    const OneLine line = oneLine(outside);
    std::u32string escaped;
    escaped.reserve(line.text.size());
    const std::size_t digits = leadingDigits(line.text);
    for (std::size_t at = 0; at < line.text.size(); ++at) {
        if (needsEscape(line.text, at, digits)) escaped += U'\\';
        escaped += line.text[at];
    }
    return isolated(line, utf8(escaped));
}

std::string codeSpan(std::string_view outside) {
    const OneLine line = oneLine(outside);
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char32_t c : line.text) {
        run = c == U'`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const std::string fence(longest + 1, '`');
    const std::string body = utf8(line.text);
    if (body.empty()) return "` `";
    // A space inside each fence when the text would otherwise touch a backtick of the fence or lose its own
    // outer spaces, which a code span strips one of.
    const bool padded = body.front() == '`' || body.back() == '`' ||
                        (body.front() == ' ' && body.back() == ' ');
    const std::string pad = padded ? " " : "";
    return fence + pad + isolated(line, body) + pad + fence;
}

}  // namespace quillmere::Reports
