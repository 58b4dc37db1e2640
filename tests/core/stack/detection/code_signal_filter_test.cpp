/*
 * Checks CodeSignalFilter, which is built from a list of regex source strings and gives, for a
 * text, one flag per pattern saying whether that pattern could match. The table test pins exact
 * flags. The second test runs each real regex and requires a true flag wherever it matches. The
 * third shows that a pattern the filter cannot narrow down is flagged for any text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/text/regex.hpp"
#include "core/stack/detection/code_signal_filter.hpp"
#include "core/stack/detection/detection_patterns.hpp"

namespace quillmere {
namespace {

// The patterns run over code, with the built-in model pattern.
std::vector<std::string> codePatterns() {
    // Order matters: index 0 is the URL host pattern, 1 is the catalogue's model pattern and 2 is
    // the environment-read pattern, matching the positions of every expected flag list below.
    return {urlHostPattern().pattern(), Catalogue::bundled().modelPattern, envReadPattern().pattern()};
}

TEST(CodeSignalFilter, TellsWhichPatternsCanMatch) {
    const CodeSignalFilter filter(codePatterns());
    struct Case {
        const char* name;
        std::string text;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"plain code", "export function add(a, b) { return a + b; }\n", {false, false, false}},
        {"an address", "fetch('https://api.paykit.test/v1')", {true, false, false}},
        {"a model id and an environment read", "model: 'gpt-4o', key: process.env.OPENAI_API_KEY", {false, true, true}},
        {"a quoted short model id", "const model = \"o3-mini\";", {false, true, false}},
        {"everything, the address last", "Deno.env.get('X') claude-3 http://a.test", {true, true, true}},
        // Needed texts that no match follows from still run the pattern: the filter only spares texts.
        {"needed texts without a match", "// see http:// and gpt- and os.getenv('", {true, true, true}},
    };
    // mayMatch gives a vector as long as the pattern list, so each expected list holds three flags
    // in that same order.
    for (const auto& c : cases) EXPECT_EQ(filter.mayMatch(c.text), c.expected) << c.name;
}

// Wherever one of the patterns matches, the filter lets it run.
TEST(CodeSignalFilter, NeverSparesATextWithAMatch) {
    const auto patterns = codePatterns();
    const CodeSignalFilter filter(patterns);
    const std::vector<std::string> texts = {
        "x = 'https://api.stripe.com/v1/charges'", "http://localhost.dev:3000", "import.meta.env.VITE_SUPABASE_URL",
        "os.environ[\"DB_URL\"]", "environment['TOKEN']", "client.create({ model: 'claude-opus-4-1' })",
        "'o1'", "`o4-mini`", "text-embedding-3-small", "whisper-1", "dall-e-2", "gemini-2.5-pro",
        "KEY = os.getenv(\"ANTHROPIC_API_KEY\")",
    };
    for (const auto& text : texts) {
        const auto possible = filter.mayMatch(text);
        for (std::size_t n = 0; n < patterns.size(); ++n) {
            // Only one direction is checked: a real match needs a true flag, while a true flag
            // with no match is allowed.
            if (text::Regex::builtIn(patterns[n]).search(text)) {
                EXPECT_TRUE(possible[n]) << text << " / pattern " << n;
            }
        }
    }
}

TEST(CodeSignalFilter, RunsAPatternWhoseNeededTextsCannotBeTold) {
    // The case-insensitive pattern is flagged true even for plain text with nothing like it, while
    // the host pattern, which the filter can judge, is false there.
    const CodeSignalFilter filter({"(?i)gpt-\\d", urlHostPattern().pattern()});
    EXPECT_EQ(filter.mayMatch("plain text"), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace quillmere
