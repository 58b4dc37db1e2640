#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/text/regex.hpp"
#include "core/model/text/required_literals.hpp"

namespace quillmere::text {
namespace {

using Texts = std::vector<std::string>;

TEST(RequiredLiterals, NameWhatEveryMatchNeeds) {
    struct Case {
        const char* pattern;
        std::optional<Texts> expected;
    };
    const Case cases[] = {
        {"fly deploy", Texts{"fly deploy"}},
        {R"re(https?://([a-z0-9.-]+\.[a-z]{2,}))re", Texts{"http://", "https://"}},
        {R"re((?:process\.env\.|os\.getenv\(["'])([A-Z][A-Z0-9_]+))re",
         Texts{"os.getenv(\"", "os.getenv('", "process.env."}},
        {R"re(resource\s+"([a-z0-9_]+)")re", Texts{"resource"}},
        {R"re(\b(?:gpt-\d+|dall-e-[23])(?:-mini)*(?![.-]?[A-Za-z0-9]))re", Texts{"dall-e-2", "dall-e-3", "gpt-"}},
        // What a look-behind or look-ahead requires stands in the text beside the match.
        {R"re((?<=['"`])o[134])re", Texts{"\"o1", "\"o3", "\"o4", "'o1", "'o3", "'o4", "`o1", "`o3", "`o4"}},
        {R"re(a(?=bc)b)re", Texts{"abc"}},
        {R"re(x(?<=xy)z)re", Texts{"xyz"}},
        {"(?<name>ab)c|d(?:ef)+", Texts{"abc", "ef"}},
        {"caf\xC3\xA9?s", Texts{"cafs", "caf\xC3\xA9s"}},
        {R"re([.\-]x[^a]y)re", Texts{"-x", ".x"}},
        // Nothing to require: a branch without text, an empty match, only classes and wildcards.
        {"abc|\\d+", std::nullopt},
        {"(?:abc)?", std::nullopt},
        {R"re(\w+\s*=)re", Texts{"="}},
        {R"re([a-z]+)re", std::nullopt},
        {".*", std::nullopt},
        // What this reading does not follow.
        {"(?i)abc", std::nullopt},
        {R"re((a)\1)re", std::nullopt},
        {R"re(\Qa.b\E)re", std::nullopt},
        {R"re(ab\Kcd)re", std::nullopt},
        {"a{,3}b", std::nullopt},
        {"(abc", std::nullopt},
        {"abc)", std::nullopt},
        {"[abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(requiredLiterals(c.pattern), c.expected) << c.pattern;
}

// Every text the built-in model pattern matches in holds one of its required texts, so the search for them
// never hides a model id.
TEST(RequiredLiterals, HideNoMatchOfTheBuiltInModelPattern) {
    const auto& pattern = Catalogue::bundled().modelPattern;
    const auto literals = requiredLiterals(pattern);
    ASSERT_TRUE(literals.has_value());
    const auto regex = Regex::builtIn(pattern);
    const std::vector<std::string> texts = {
        "model: 'claude-3-5-sonnet-20241022'", "\"claude-opus-4-1\"", "gpt-4o-mini", "use gpt-5-codex here",
        "'o3-mini'", "`o1`", "\"o4-mini-deep-research\"", "gemini-2.5-flash-lite", "gemini-embedding-001",
        "gemini-pro-vision", "gemini-flash-latest", "gpt-oss-20b",
        "text-embedding-3-large", "dall-e-3", "whisper-1", "claude-instant-1.2", "a claude-2 b",
        "o3 alone", "dall-e-4", "gpt-", "claudette-1", "const o1 = 2;",
    };
    for (const auto& text : texts) {
        if (!regex.search(text)) continue;
        const bool holdsOne = std::any_of(literals->begin(), literals->end(),
                                          [&](const std::string& literal) { return text.find(literal) != std::string::npos; });
        EXPECT_TRUE(holdsOne) << text;
    }
}

}  // namespace
}  // namespace quillmere::text
