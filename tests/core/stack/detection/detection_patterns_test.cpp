/*
 * Checks the shared detection regexes by collecting capture group 1 of every match, and checks the
 * exact-name test of isAssetHost. Each case pairs one pattern with a text and the ordered captures
 * it must give; an empty list means no match at all.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/detection/detection_patterns.hpp"

namespace quillmere {
namespace {

// Group 1 of every match, in order.
std::vector<std::string> captures(const text::Regex& pattern, std::string_view text) {
    std::vector<std::string> out;
    // The captures come out in the order allMatches yields them, so each expected list below is
    // order-sensitive.
    for (const auto& match : pattern.allMatches(text)) out.emplace_back(match.group(1));
    return out;
}

using Strings = std::vector<std::string>;

TEST(DetectionPatterns, FindWhatEachSignalNeeds) {
    struct Case {
        const char* name;
        const text::Regex& pattern;
        const char* text;
        Strings expected;
    };
    // Cases also pin what must not match: upper-case hosts and localhost, lower-case or one-letter
    // variable names, os.environ.get, commented and lower-case template lines, and data blocks in
    // place of resource blocks.
    const Case cases[] = {
        {"hosts in addresses", urlHostPattern(),
         "fetch('https://api.paykit.test/v1'); x = \"http://cdn.example.co.uk:8080/a\"",
         {"api.paykit.test", "cdn.example.co.uk"}},
        {"hosts are lower case only", urlHostPattern(), "https://API.Paykit.test https://localhost:3000", {}},
        {"env reads in every supported form", envReadPattern(),
         "process.env.PAYKIT_KEY import.meta.env.VITE_URL os.environ[\"DB_URL\"] os.getenv('REGION') "
         "environment['TOKEN'] Deno.env.get(\"DENO_KEY\") process.env.lower os.environ.get('NOPE')",
         {"PAYKIT_KEY", "VITE_URL", "DB_URL", "REGION", "TOKEN", "DENO_KEY"}},
        {"env names need two characters", envReadPattern(), "process.env.X process.env.XY", {"XY"}},
        {"template lines", envTemplateLinePattern(),
         "PAYKIT_KEY=\n  export MAIL_TOKEN = x\n# COMMENTED=1\nlower=1\nA=1\nDB_URL=postgres://x",
         {"PAYKIT_KEY", "MAIL_TOKEN", "DB_URL"}},
        {"template lines start after every kind of line end", envTemplateLinePattern(),
         "CR_ONLY=1\rCR_LF=2\r\nVERTICAL=3\vFEED=4\fNEXT=5\u0085LINE_SEP=6\u2028PARA_SEP=7\u2029LAST=8",
         {"CR_ONLY", "CR_LF", "VERTICAL", "FEED", "NEXT", "LINE_SEP", "PARA_SEP", "LAST"}},
        {"workflow actions stop before the version or a quote", workflowUsesPattern(),
         "- uses: actions/checkout@v4\n- uses: 'hostco/deploy-action@main'\n-   uses:   \"x/y\"\n- uses: ./local",
         {"actions/checkout", "hostco/deploy-action", "x/y", "./local"}},
        {"resource types", tfResourcePattern(),
         "resource \"cloud_db\" \"main\" {}\nresource  \"cloud_bucket\" \"b\" {}\ndata \"cloud_x\" \"y\" {}",
         {"cloud_db", "cloud_bucket"}},
    };
    for (const auto& c : cases) EXPECT_EQ(captures(c.pattern, c.text), c.expected) << c.name;
}

TEST(DetectionPatterns, TemplateLineMatchBeginsAtTheFirstBlankLineBeforeIt) {
    // The two blank lines between FIRST and the indented SECOND are what the second match has to
    // span.
    const std::string text = "FIRST=1\n\n\n  SECOND=2\n";
    const auto matches = envTemplateLinePattern().allMatches(text);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[1].group(1), "SECOND");
    // "FIRST=1\n" is 8 bytes, so the second match must start at index 8, where the first blank
    // line begins, not at SECOND itself.
    EXPECT_EQ(matches[1].start(), text.find('\n') + 1);  // the match takes in the blank lines
}

TEST(DetectionPatterns, AssetHostsAreExactNames) {
    // Only the two listed names pass; a deeper subdomain or the bare parent domain is refused.
    EXPECT_TRUE(isAssetHost("fonts.googleapis.com"));
    EXPECT_TRUE(isAssetHost("fonts.gstatic.com"));
    EXPECT_FALSE(isAssetHost("api.fonts.gstatic.com"));
    EXPECT_FALSE(isAssetHost("googleapis.com"));
}

}  // namespace
}  // namespace quillmere
