#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/watch/reports/markdown_text.hpp"

namespace quillmere {
namespace {

struct Case {
    std::string outside;
    std::string written;
};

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

TEST(MarkdownText, BidirectionalControlsAreBalancedAndIsolated) {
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
