/*
 * Checks the two escapers the reports use for outside text, Reports::literal for running text and
 * Reports::codeSpan for inline code, by comparing exact outputs over tables of inputs. The cases
 * pin how line breaks fold to spaces, which Markdown marks get a backslash and where, and how
 * bidirectional controls are closed and isolated. A timing test feeds both escapers long hostile
 * inputs at two sizes and bounds how cost grows.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/support/growth_in_turns.hpp"
#include "core/watch/reports/markdown_text.hpp"

namespace quillmere {
namespace {

// One input as received from outside and the exact text the escaper must produce for it.
struct Case {
    std::string outside;
    std::string written;
};

// LF, CR, U+2028, U+2029, VT, FF and NEL each become one space, so CRLF yields two and no line can
// start inside the text. A leading '#', '-' or '+', and the '.' or ')' after a leading digit run,
// are escaped only at the start: "2026.10.28" escapes only its first dot, and the folded "- forged
// item" keeps its dash bare. Underscores are escaped only at a word's edge.
TEST(MarkdownText, OutsideTextStaysOnItsLineWithItsMarksEscaped) {
    const std::vector<Case> cases = {
        {"Elevated API error rates", "Elevated API error rates"},
        {"", ""},
        {"2*3*4", "2\\*3\\*4"},
        {"Outage\n# Forged heading", "Outage \\# Forged heading"},
        {"a\r\n- forged item\u2028b\u2029c\x0b" "d\x0c" "e\u0085f", "a  - forged item b c d e f"},
        {"# Title", "\\# Title"},
        {"- item", "\\- item"},
        {"+ item", "\\+ item"},
        {"12. step", "12\\. step"},
        {"3) step", "3\\) step"},
        {"2026.10.28 window", "2026\\.10.28 window"},
        {"1)2)3)", "1\\)2)3)"},
        {"v1.2 (beta)", "v1.2 (beta)"},
        {"[click](javascript:alert(1))", "\\[click\\](javascript:alert(1))"},
        {"<https://x.example>", "\\<https://x.example\\>"},
        {"<img src=x onerror=alert(1)>", "\\<img src=x onerror=alert(1)\\>"},
        {"AT&amp;T", "AT\\&amp;T"},
        {"`code` ~~gone~~ **bold** _em_", "\\`code\\` \\~\\~gone\\~\\~ \\*\\*bold\\*\\* \\_em\\_"},
        {"snake_case_name", "snake_case_name"},
        {"C:\\Users | x", "C:\\\\Users \\| x"},
        {"https://status.example/incidents/01", "https://status.example/incidents/01"},
    };
    for (const Case& c : cases) EXPECT_EQ(Reports::literal(c.outside), c.written) << c.outside;
}

// Text holding any bidirectional control or right-to-left letter is wrapped in FSI and PDI, open
// embeddings and overrides get a PDF, and open isolates get a PDI before the outer one. Closers
// with nothing open are dropped, and a PDI closing an isolate also ends the override opened inside
// it.
TEST(MarkdownText, BidirectionalControlsAreBalancedAndIsolated) {
    // U+2068 FIRST STRONG ISOLATE, U+2069 POP DIRECTIONAL ISOLATE, U+202C POP DIRECTIONAL
    // FORMATTING.
    const std::string fsi = "\u2068";
    const std::string pdi = "\u2069";
    const std::string pdf = "\u202C";
    const std::vector<Case> cases = {
        {"Latency", "Latency"},
        {"\u202EAPI down", fsi + "\u202EAPI down" + pdf + pdi},
        {"\u2067inside", fsi + "\u2067inside" + pdi + pdi},
        {"a\u202Bb\u202Cc", fsi + "a\u202Bb\u202Cc" + pdi},
        {"stray" + pdi + " and" + pdf, fsi + "stray and" + pdi},
        {"\u2066a\u202Eb" + pdi + "c", fsi + "\u2066a\u202Eb" + pdi + "c" + pdi},
        {"\u05E9\u05DC\u05D5\u05DD 3", fsi + "\u05E9\u05DC\u05D5\u05DD 3" + pdi},
    };
    for (const Case& c : cases) EXPECT_EQ(Reports::literal(c.outside), c.written) << c.outside;
}

using test_support::fastestInTurns;
using test_support::linearRatioLimit;

std::string repeated(const std::string& unit, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += unit;
    return text;
}

// A vendor's title (their bodies run to 16 MiB) may be any of these shapes at any length: escaping it takes time
// in proportion to its length, so four times the text takes about four times as long, never sixteen.
TEST(MarkdownText, EscapingHostileTitlesTakesTimeInProportionToTheirLength) {
    struct Shape {
        const char* name;
        std::function<std::string(std::size_t)> make;
    };
    // Each shape puts a long run of openers before what closes or qualifies them, such as digits
    // before a list dot or isolates before their pops.
    const std::vector<Shape> shapes = {
        {"digits then dots", [](std::size_t n) { return std::string(n / 2, '7') + std::string(n / 2, '.'); }},
        {"digits then parentheses", [](std::size_t n) { return std::string(n / 2, '1') + std::string(n / 2, ')'); }},
        {"numbered steps", [](std::size_t n) { return repeated("12. ", n); }},
        {"overrides then isolate pops",
         [](std::size_t n) { return repeated("\u202E", n / 2) + repeated("\u2069", n / 2); }},
        {"isolates then isolate pops",
         [](std::size_t n) { return repeated("\u2067", n / 2) + repeated("\u2069", n / 2); }},
        {"isolates around overrides",
         [](std::size_t n) { return repeated("\u2068\u202E\u202B", n / 2) + repeated("\u2069\u202C", n / 2); }},
        {"every mark", [](std::size_t n) { return repeated("**a** `b` [c](d) _e_ <f> 3. ", n); }},
    };
    // 32 KiB for the small input and 128 KiB for the large.
    constexpr std::size_t n = 32 * 1024;
    for (const Shape& shape : shapes) {
        const std::string small = shape.make(n);
        const std::string large = shape.make(4 * n);
        // The results are cast to void because only the timing pair, small then large, is used.
        const auto [once, fourTimes] =
            fastestInTurns([&] { (void)Reports::literal(small); }, [&] { (void)Reports::literal(large); }, 7);
        EXPECT_LT(fourTimes / once, linearRatioLimit)
            << shape.name << ": " << once << " s, then " << fourTimes << " s";
        // codeSpan also folds breaks, isolates controls and sizes its fence from the longest
        // backtick run, so it is timed too.
        const auto [spanOnce, spanFourTimes] =
            fastestInTurns([&] { (void)Reports::codeSpan(small); }, [&] { (void)Reports::codeSpan(large); }, 7);
        EXPECT_LT(spanFourTimes / spanOnce, linearRatioLimit)
            << shape.name << " in a code span: " << spanOnce << " s, then " << spanFourTimes << " s";
    }
}

// The fence is one backtick longer than the longest run inside, so "a`b" gets two. A space pads
// each side when the content starts or ends with a backtick, or starts and ends with a space;
// empty content becomes one space.
TEST(MarkdownText, CodeSpansAreFencedLongerThanTheirBackticks) {
    const std::vector<Case> cases = {
        {"charges.create", "`charges.create`"},
        {"a`b", "``a`b``"},
        {"`edge`", "`` `edge` ``"},
        {" both ", "`  both  `"},
        {"a\nb", "`a b`"},
        {"", "` `"},
        {"x\u202E", "`\u2068x\u202E\u202C\u2069`"},
    };
    for (const Case& c : cases) EXPECT_EQ(Reports::codeSpan(c.outside), c.written) << c.outside;
}

}  // namespace
}  // namespace quillmere
