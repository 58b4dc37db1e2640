#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/text/regex.hpp"

namespace quillmere::text {
namespace {

std::vector<std::string> wholeMatches(const Regex& regex, std::string_view subject) {
    std::vector<std::string> out;
    for (const auto& match : regex.allMatches(subject)) out.emplace_back(match.group(0));
    return out;
}

TEST(Regex, UnicodeClassesFollowUnicodeLikeIcu) {
    struct Case {
        const char* pattern;
        const char* subject;
        bool matches;
    };
    const Case cases[] = {
        {R"(a\sb)", "a\u00A0b", true},   // no-break space
        {R"(a\sb)", "a\u3000b", true},   // ideographic space
        {R"(a\sb)", "a\tb", true},
        {R"(\bcafé\b)", "un café noir", true},
        {R"(\bcaf\b)", "café", false},   // é is a word character: no boundary after "caf"
        {R"(^\w+$)", "naïve", true},
        {R"(^\d+$)", "\u0661\u0662", true},  // other scripts' digits are digits
        {R"(straße)", "STRASSE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.subject);
        EXPECT_EQ(Regex::builtIn(c.pattern).search(c.subject), c.matches);
    }
}

TEST(Regex, OptionsChangeMatching) {
    EXPECT_TRUE(Regex::builtIn("breaking", Regex::caseInsensitive).search("BREAKING change"));
    EXPECT_FALSE(Regex::builtIn("breaking").search("BREAKING change"));
    EXPECT_EQ(wholeMatches(Regex::builtIn("^x", Regex::multiline), "x\nx\ny"), (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(wholeMatches(Regex::builtIn("^x"), "x\nx\ny"), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(Regex::builtIn("a.b", Regex::dotAll).search("a\nb"));
    EXPECT_FALSE(Regex::builtIn("a.b").search("a\nb"));
}

TEST(Regex, EveryUnicodeLineTerminatorEndsALineAsInIcu) {
    struct Case {
        const char* pattern;
        unsigned options;
        const char* subject;
        std::vector<std::string> matches;
    };
    const Case cases[] = {
        {"Date: (.+)$", Regex::none, "Date: today\r\n", {"Date: today"}},
        {"a.b", Regex::none, "a\rb a\u2028b a\u0085b a\fb", {}},
        {"a.b", Regex::dotAll, "a\rb", {"a\rb"}},
        {"^b", Regex::multiline, "a\rb\u2028b\r\nb\nb", {"b", "b", "b", "b"}},
        {"a$", Regex::multiline, "a\ra\u2029a", {"a", "a", "a"}},
        {"^.*$", Regex::multiline, "one\r\ntwo", {"one", "two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(wholeMatches(Regex::builtIn(c.pattern, c.options), c.subject), c.matches);
    }
}

TEST(Regex, UnsetGroupsReadAsEmpty) {
    const auto regex = Regex::builtIn(R"((a)|(b))");
    const auto matches = regex.allMatches("ab");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_TRUE(matches[0].has(1));
    EXPECT_FALSE(matches[0].has(2));
    EXPECT_EQ(matches[0].group(2), "");
    EXPECT_EQ(matches[1].group(1), "");
    EXPECT_EQ(matches[1].group(2), "b");
    EXPECT_EQ(matches[1].captures(), (std::vector<std::string>{"", "b"}));
    EXPECT_EQ(matches[1].group(7), "");  // beyond the pattern's groups
}

TEST(Regex, EmptyMatchesAdvanceByWholeCharacters) {
    // Each empty match moves on by one character, never into the middle of a multi-byte one.
    const auto empty = Regex::builtIn("x*");
    const auto matches = empty.allMatches("é😀x");
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const auto& match : matches) spans.push_back(match.groups[0]);
    EXPECT_EQ(spans, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {2, 2}, {6, 7}, {7, 7}}));
    EXPECT_EQ(Regex::builtIn("").replaceAll("é😀", "-"), "-é-😀-");
}

TEST(Regex, AfterAnEmptyMatchTheScanMovesOnWithoutANonEmptyRetryThere) {
    // As ICU's find: an empty match preferred at a place hides a longer one starting there.
    struct Case {
        const char* pattern;
        const char* subject;
        std::vector<std::string> matches;
        const char* replaced;  // every match replaced by "-"
    };
    const Case cases[] = {
        {"x*|b", "b", {"", ""}, "-b-"},
        {"a??", "aa", {"", "", ""}, "-a-a-"},
        {"a*", "baa", {"", "aa", ""}, "-b--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto regex = Regex::builtIn(c.pattern);
        EXPECT_EQ(wholeMatches(regex, c.subject), c.matches);
        EXPECT_EQ(regex.replaceAll(c.subject, "-"), c.replaced);
    }
}

TEST(Regex, ScansWithoutOverlapLeftToRight) {
    EXPECT_EQ(wholeMatches(Regex::builtIn("aa"), "aaaaa"), (std::vector<std::string>{"aa", "aa"}));
    EXPECT_TRUE(Regex::builtIn("z").allMatches("abc").empty());
    int visited = 0;
    Regex::builtIn("a").forEachMatch("aaaa", [&visited](const Match&) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
}

TEST(Regex, ReplacesWithIcuStyleTemplates) {
    struct Case {
        const char* pattern;
        const char* subject;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {R"(\s+)", "a \u00A0 b\n\tc", " ", "a b c"},
        {R"((\w+)@(\w+))", "joe@host", "$2 at $1", "host at joe"},
        {R"(x)", "axb", R"(\$)", "a$b"},
        {R"((a)|(b))", "ab", "[$2]", "[][b]"},
        {R"(q)", "none here", "!", "none here"},
        {R"(<[^>]+>)", "<p>Hi</p>", " ", " Hi "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Regex::builtIn(c.pattern).replaceAll(c.subject, c.replacement), c.expected);
    }
}

TEST(Regex, FirstMatchStartsAtTheGivenOffset) {
    const auto regex = Regex::builtIn(R"(\d+)");
    const auto second = regex.firstMatch("12 ab 345", 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->group(0), "345");
    EXPECT_EQ(second->start(), 6u);
    EXPECT_FALSE(regex.firstMatch("12", 3));
    EXPECT_FALSE(regex.firstMatch("é1", 1));  // inside a character
}

TEST(Regex, InvalidUtf8SubjectsHaveNoMatches) {
    const auto regex = Regex::builtIn("a");
    EXPECT_FALSE(regex.search("a\xff"));
    EXPECT_TRUE(regex.allMatches("a\xc3").empty());
    EXPECT_EQ(regex.replaceAll("a\xff", "b"), "a\xff");
}

TEST(Regex, CompileReportsBadPatterns) {
    const auto bad = Regex::compile("(unclosed");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("offset"), std::string::npos);
    EXPECT_TRUE(Regex::compile(R"((?<=\bv)\d+)").ok());
    EXPECT_DEATH(Regex::builtIn("[z-a]"), "Invalid built-in pattern");
}

TEST(Regex, CatastrophicBacktrackingEndsTheScanKeepingEarlierMatches) {
    // The first match is found; the pathological rest of the subject hits the match limit and
    // ends the scan instead of hanging or crashing.
    const auto regex = Regex::builtIn(R"(ok|(a+)+b)");
    const std::string subject = "ok " + std::string(40, 'a');
    const auto matches = regex.allMatches(subject);
    ASSERT_GE(matches.size(), 1u);
    EXPECT_EQ(matches[0].group(0), "ok");
}

TEST(Regex, SharedPatternsWorkFromManyThreads) {
    static const Regex shared = Regex::builtIn(R"((\w+)=(\d+))");
    std::vector<std::thread> threads;
    std::vector<std::size_t> counts(8);
    for (std::size_t t = 0; t < counts.size(); ++t) {
        threads.emplace_back([t, &counts] {
            std::string subject;
            for (int i = 0; i < 200; ++i) subject += "k" + std::to_string(i) + "=" + std::to_string(i) + " ";
            for (int round = 0; round < 20; ++round) counts[t] += shared.allMatches(subject).size();
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto count : counts) EXPECT_EQ(count, 4000u);
}

TEST(Regex, AsciiIntegersOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"007", 7},
        {"-3", -3},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"\u0661\u0662", std::nullopt},  // Arabic-Indic digits
        {"12a", std::nullopt},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"+1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(asciiInteger(c.text), c.expected);
    }
}

TEST(Regex, EscapedTextMatchesLiterally) {
    const auto regex = Regex::builtIn(escapePattern("a.b() [x]+$"));
    EXPECT_TRUE(regex.search("call a.b() [x]+$ now"));
    EXPECT_FALSE(regex.search("aXb() [x]+$"));
}

}  // namespace
}  // namespace quillmere::text
