#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/text/regex.hpp"
#include "core/stack/search/literal_matcher.hpp"

namespace quillmere {
namespace {

constexpr auto none = LiteralMatcher::notFound;

struct WholeCase {
    const char* text;
    const char* literal;
    std::size_t expected;
};

TEST(LiteralMatcher, FindsTheFirstOccurrenceThatStandsAsAWholeIdentifier) {
    const std::vector<WholeCase> cases{
        {"api.fetchUser(id)", "fetchUser", 4},
        {"fetchUser", "fetchUser", 0},
        {"$fetchUser()", "fetchUser", none},
        {"fetchUserById()", "fetchUser", none},
        {"_fetchUser fetchUser2 fetchUser", "fetchUser", 22},
        {"xa.a.a", "a.a", 3},  // the rejected occurrence at 1 overlaps the accepted one at 3
        {"aaa aa", "aa", 4},
        {" ......", ".....", 1},  // two whole occurrences overlap
        {"axb() a.b()", "a.b()", 6},
        {"\u00e9fetchUser", "fetchUser", 2},  // a letter outside ASCII does not continue an identifier
        {"fetch", "fetchUser", none},
        {"x = fetchUser", "fetchUser", 4},
        {"", "x", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.literal);
        EXPECT_EQ(LiteralMatcher({c.literal}).firstWholeIdentifiers(c.text), std::vector<std::size_t>{c.expected});
        // The same answer when the literal is one of several, short or long.
        EXPECT_EQ(LiteralMatcher({"zzz", c.literal, "q"}).firstWholeIdentifiers(c.text)[1], c.expected);
        EXPECT_EQ(LiteralMatcher({"zzzzzzzzzzzz", c.literal, "qqqqqqqqqqqq"}).firstWholeIdentifiers(c.text)[1],
                  c.expected);
    }
}

TEST(LiteralMatcher, AnswersEachLiteralOfASetIncludingNestedAndRepeatedOnes) {
    const LiteralMatcher matcher({"fetch", "fetchUser", "", "User", "fetch"});
    EXPECT_EQ(matcher.firstWholeIdentifiers("fetchUser(); User; fetch"),
              (std::vector<std::size_t>{19, 0, none, 13, 19}));
    EXPECT_TRUE(matcher.containsAny("xxUserxx"));
    EXPECT_FALSE(matcher.containsAny("fetcUse"));
    EXPECT_FALSE(LiteralMatcher({}).containsAny("anything"));
    EXPECT_FALSE(LiteralMatcher({""}).containsAny("anything"));
}

struct RandomShape {
    const char* name;
    std::vector<std::string> pieces;
    std::size_t minPieces;  // per literal
    std::size_t maxPieces;
};

// The answers must equal those of the whole-identifier pattern tried on its own for each literal, on
// texts crowded with overlapping, nested and partial occurrences; for single literals, sets with short
// literals and sets of long ones alike.
TEST(LiteralMatcher, AgreesWithTheWholeIdentifierPatternOnRandomTexts) {
    const std::vector<RandomShape> shapes{
        {"short", {"a", "b", "ab", "_", "$", ".", " ", "\n", "(", "\u00e9", "1"}, 1, 3},
        {"long", {"a", "b", ".", " ", "\u00e9"}, 4, 6},
    };
    std::mt19937 random(20261214);
    for (const auto& shape : shapes) {
        auto randomText = [&](std::size_t count) {
            std::string text;
            for (std::size_t i = 0; i < count; ++i) text += shape.pieces[random() % shape.pieces.size()];
            return text;
        };
        for (int round = 0; round < 400; ++round) {
            std::vector<std::string> literals;
            const std::size_t count = round % 3 == 0 ? 1 : 1 + random() % 6;
            for (std::size_t i = 0; i < count; ++i) {
                literals.push_back(randomText(shape.minPieces + random() % (shape.maxPieces - shape.minPieces + 1)));
            }
            // Random pieces with the literals themselves mixed in.
            std::string text;
            for (std::size_t part = random() % 12; part > 0; --part) {
                text += random() % 3 == 0 ? literals[random() % literals.size()] : randomText(random() % 8);
            }

            const LiteralMatcher matcher(literals);
            const auto answers = matcher.firstWholeIdentifiers(text);
            bool anyOccurs = false;
            for (std::size_t i = 0; i < literals.size(); ++i) {
                const auto pattern = text::Regex::builtIn("(?<![A-Za-z0-9_$])" + text::escapePattern(literals[i]) +
                                                          "(?![A-Za-z0-9_$])");
                const auto match = pattern.firstMatch(text);
                SCOPED_TRACE(std::string(shape.name) + ": text \"" + text + "\" literal \"" + literals[i] + "\"");
                EXPECT_EQ(answers[i], match ? match->start() : none);
                anyOccurs = anyOccurs || text.find(literals[i]) != std::string::npos;
            }
            EXPECT_EQ(matcher.containsAny(text), anyOccurs) << text;
        }
    }
}

}  // namespace
}  // namespace quillmere
