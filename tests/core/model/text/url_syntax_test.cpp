/*
 * Checks that parsesAsURL accepts absolute URLs, IPv6 hosts, opaque schemes such as mailto and
 * javascript, and relative references. It refuses empty text, raw spaces, quotes, angle brackets,
 * non-ASCII bytes, broken percent escapes, a second fragment, malformed schemes and backslashes.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/model/text/url_syntax.hpp"

namespace quillmere::text {
namespace {

TEST(URLSyntax, ParsesURLReferencesAndRefusesOtherText) {
    // "/path:with:colons" parses because a colon after a slash does not start a scheme.
    // ":no-scheme" fails because a leading colon leaves the scheme empty. "100%", "%2" and "%zz"
    // each fail because a percent sign needs two hex digits after it.
    const struct {
        std::string text;
        bool parses;
    } cases[] = {
        {"https://ferncastle.example", true},
        {"https://ferncastle.example/tidewell?from=studio#top", true},
        {"http://[::1]:8080/a%20b", true},
        {"mailto:hello@ferncastle.example", true},
        {"javascript:alert(1)", true},  // parses; whether it may be opened is another question
        {"tidewell/page", true},
        {"#top", true},
        {"/path:with:colons", true},
        {"", false},
        {"https://ferncastle .example", false},
        {"https://ferncastle.example/a b", false},
        {" https://ferncastle.example", false},
        {"https://ferncastle.example/\"q\"", false},
        {"https://ferncastle.example/<b>", false},
        {"https://ferncastle.example/caf\xC3\xA9", false},
        {"https://ferncastle.example/100%", false},
        {"https://ferncastle.example/%2", false},
        {"https://ferncastle.example/%zz", false},
        {"https://x.example/#a#b", false},
        {"1https://x.example", false},
        {"ht_tp://x.example", false},
        {":no-scheme", false},
        {"a\\b", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(parsesAsURL(test.text), test.parses);
    }
}

}  // namespace
}  // namespace quillmere::text
