#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/pages/element_scan.hpp"
#include "core/fetch/pages/page_patterns.hpp"

namespace quillmere::PageReaders {
namespace {

// Pieces of markup that open, close and half-open the elements every pattern looks for, with the white
// space (ASCII and beyond) that may or may not end an element name.
const std::vector<std::string_view>& tokens() {
    static const std::vector<std::string_view> pieces{
        "<p>", "<p ", "<p", "</p>", "</p", "<pre>", "</pre>", "<picture>", "<li>", "<li class=\"x\">", "</li>", "<link>",
        "<h2>", "</h2>", "<h3 id=a>", "</h3>", "<h7>", "</h7>", "<h1\n>", "</h1>", "<tr>", "<tr\t>", "</tr>", "<track>",
        "<td>", "</td>", "<th scope=col>", "</th>", "<tdx>", "<table>", "</table>", "<tables>", "<script>", "</script>",
        "<scripts", "</script ", "</script\n>", "</script/", "</scriptx", "<style>", "</style>", "</style\t", "<nav>", "</nav>", "<navigation>", "<footer>", "</footer>", "<P>", "</P>",
        ">", "<", "/", "</", "<t", "x", "é", " ", "\n", "\t", "\v", "\f", "\r", "😀", "<p\u00A0", "<p\u2028",
        "<li\u0085", "<tr\u3000", "<td\u200B", "<h4\u2003>", "</h4>"};
    return pieces;
}

std::string generatedPage(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> length(0, 48);
    std::uniform_int_distribution<std::size_t> pick(0, tokens().size() - 1);
    std::string page;
    for (std::size_t n = length(random); n > 0; --n) page += tokens()[pick(random)];
    return page;
}

// What the pattern finds, in the scan's terms. `inner` is the group holding the inner markup (0 for none).
std::vector<ElementMatch> patternMatches(const text::Regex& pattern, std::size_t inner, const std::vector<ElementRule>& rules,
                                         std::string_view page) {
    std::vector<ElementMatch> out;
    for (const auto& match : pattern.allMatches(page)) {
        ElementMatch element{match.start(), match.end(), 0, 0, rules.size()};
        if (inner > 0) {
            element.innerStart = match.groups[inner].first;
            element.innerEnd = match.groups[inner].second;
        }
        for (std::size_t i = 0; i < rules.size(); ++i) {
            if (page.substr(match.start() + 1, rules[i].name.size()) == rules[i].name) {
                element.rule = i;
                break;
            }
        }
        out.push_back(element);
    }
    return out;
}

std::vector<ElementMatch> scanMatches(std::size_t inner, const std::vector<ElementRule>& rules, std::string_view page) {
    auto matches = scanElements(page, rules);
    if (inner == 0) {
        for (auto& match : matches) match.innerStart = match.innerEnd = 0;
    }
    return matches;
}

struct Shape {
    const char* name;
    const text::Regex& pattern;
    std::size_t inner;
    const std::vector<ElementRule>& rules;
};

TEST(ElementScan, FindsExactlyWhatTheLazyPatternsFind) {
    const Shape shapes[] = {
        {"strip", stripRe(), 0, stripRules()}, {"block", blockRe(), 2, blockRules()}, {"table", tableRe(), 0, tableRules()},
        {"row", rowRe(), 1, rowRules()},       {"cell", cellRe(), 1, cellRules()},
    };
    std::mt19937 random(20261214);
    for (int round = 0; round < 3000; ++round) {
        const std::string page = generatedPage(random);
        for (const auto& shape : shapes) {
            const auto expected = patternMatches(shape.pattern, shape.inner, shape.rules, page);
            const auto found = scanMatches(shape.inner, shape.rules, page);
            if (found != expected) {
                ADD_FAILURE() << shape.name << " differs on: " << page;
                return;
            }
        }
    }
}

TEST(ElementScan, BlockNamesMatchTheirPatternGroup) {
    // The rule that matched names the element as group 1 of the block pattern does.
    const std::string page = "<h3 id=a>x</h3><li>y</li><tr>z</tr><p>w</p>";
    const auto matches = scanElements(page, blockRules());
    const auto expected = blockRe().allMatches(page);
    ASSERT_EQ(matches.size(), expected.size());
    for (std::size_t i = 0; i < matches.size(); ++i) EXPECT_EQ(blockRules()[matches[i].rule].name, expected[i].group(1));
}

// Elements whose closers are end tags, as the lazy pattern finds them: the first end tag of the same name followed
// by white space, "/", ">" or the end of the text, running on to the next ">" or the end.
const text::Regex& endTagRe() {
    static const text::Regex pattern = text::Regex::builtIn(
        R"(<(script|style)(?=[\s>])[^>]*>([\s\S]*?)</\1(?=[\t\n\f\r />]|\z)[^>]*>?)");
    return pattern;
}

TEST(ElementScan, EndTagClosersFindWhatTheirLazyPatternFinds) {
    const std::vector<ElementRule> rules{{"script", true, {"</script"}, true}, {"style", true, {"</style"}, true}};
    std::mt19937 random(20261218);
    for (int round = 0; round < 3000; ++round) {
        const std::string page = generatedPage(random);
        if (scanMatches(2, rules, page) != patternMatches(endTagRe(), 2, rules, page)) {
            ADD_FAILURE() << "end tags differ on: " << page;
            return;
        }
    }
}

TEST(ElementScan, EndTagClosersCloseAsABrowserReadsThem) {
    const std::vector<ElementRule> rules{{"script", true, {"</script"}, true}};
    struct Case {
        std::string_view page;
        std::vector<ElementMatch> expected;
    };
    const Case cases[] = {
        {"<script>a</script>b", {{0, 18, 8, 9, 0}}},
        {"<script>a</script >b", {{0, 19, 8, 9, 0}}},
        {"<script>a</script\n\t>b", {{0, 20, 8, 9, 0}}},
        {"<script>a</script/>b", {{0, 19, 8, 9, 0}}},
        {"<script>a</script x=1>b", {{0, 22, 8, 9, 0}}},
        // A longer name is not the end tag; the element runs on to the one that is.
        {"<script>a</scripts>b</script>", {{0, 29, 8, 20, 0}}},
        // An end tag cut off by the end of the text still ends the element, with the text.
        {"<script>a</script", {{0, 17, 8, 9, 0}}},
        {"<script>a</script x", {{0, 19, 8, 9, 0}}},
        {"<script>a</scriptx", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(scanElements(c.page, rules), c.expected);
    }
}

TEST(ElementScan, TextThatIsNotUtf8HasNoElements) {
    EXPECT_TRUE(scanElements("<p>a\xff</p>", blockRules()).empty());
    EXPECT_TRUE(blockRe().allMatches("<p>a\xff</p>").empty());
}

}  // namespace
}  // namespace quillmere::PageReaders
