#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/rules/symbols.hpp"

namespace quillmere {
namespace {

using Names = std::vector<std::string>;

TEST(Symbols, CodeShapedNamesAreCamelSnakeDottedOrCalled) {
    struct Case {
        const char* candidate;
        bool called;
        bool expected;
    };
    const Case cases[] = {
        {"fetchUser", false, true},     {"getV2", false, true},        {"v2Api", false, true},
        {"\u00E9tatCivil", false, true},  // a lower-case first letter of any script
        {"Fetchuser", false, false},    {"FetchUser", false, false},   {"fetchuser", false, false},
        {"\u00C9tatCivil", false, false},
        {"init_client", false, true},   {"a_b_c", false, true},        {"a_bc", false, false},  // 4 characters
        {"API_KEY", false, false},      {"_____", false, false},
        {"UserDefaults.standard", false, true}, {"a..b", false, true},  {"\u00DCber.stra\u00DFe", false, true},
        {"example.com", false, false},  {"node.js", false, false},     {"config.JSON", false, false},
        {"v1.x", false, false},         {"foo.", false, false},        {".foo", false, false},
        {"os.2x", false, false},        {"app.config", false, true},
        {"fetch", true, true},          {"fetch", false, false},       {"run", true, false},
        {"\u00E9t\u00E9s", true, true},   // 4 characters in 6 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.candidate) + (c.called ? " called" : ""));
        EXPECT_EQ(Symbols::isCodeShaped(c.candidate, c.called), c.expected);
    }
}

TEST(Symbols, PascalNeedsTwoHumps) {
    struct Case {
        const char* candidate;
        bool expected;
    };
    const Case cases[] = {
        {"ApiClient", true}, {"ApiClient2", true}, {"Http2Server", true}, {"Config", false}, {"OAuth2Token", false},
        {"API", false},      {"apiClient", false}, {"Api_Client", false}, {"\u00C4piClient", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.candidate);
        EXPECT_EQ(Symbols::isPascal(c.candidate), c.expected);
    }
}

TEST(Symbols, VersionsAndDomainsEndInAKnownPart) {
    struct Case {
        const char* candidate;
        bool expected;
    };
    const Case cases[] = {
        {"example.com", true}, {"node.JS", true}, {"v1.x", true},       {"2.0", true},  {"3.10", false},
        {"app.config", false}, {"readme.md", true}, {"data.yaml.", true}, {"com", true}, {"foo", false},
        {"...", false},        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.candidate);
        EXPECT_EQ(Symbols::looksLikeVersionOrDomain(c.candidate), c.expected);
    }
}

TEST(Symbols, FromTakesSpansThenTextOnceEach) {
    struct Case {
        const char* name;
        Names spans;
        const char* text;
        Names expected;
    };
    const Case cases[] = {
        {"span shapes", {"UserDefaults.standard", "example.com", "node.js", "fetchUser()", "Config", "ApiClient"}, "",
         {"UserDefaults.standard", "fetchUser", "ApiClient"}},
        {"text names: code-shaped only, calls of at least 4 characters",
         {}, "Use ApiClient or run() or init() and reset() with config_value; Error is gone",
         {"init", "reset", "config_value"}},
        {"stop words in any case", {"Options()", "version()", "async_mode", "Promise.all"}, "call default() or string()",
         {"async_mode", "Promise.all"}},
        {"spans are trimmed and cut at the call",
         {" `fetchUser()`, ", "'client.send';", "retry(3)", "retryPolicy(max: 3)", "foo(bar", "\"cache_dir\":"}, "",
         {"fetchUser", "client.send", "retry", "retryPolicy", "cache_dir"}},
        {"a span with a space is never taken", {"fetch user()", "new_client instance"}, "", {}},
        {"each name once, spans first", {"zetaThing", "fetchUser", "fetchUser()"}, "call fetchUser() and alphaThing",
         {"zetaThing", "fetchUser", "alphaThing"}},
        {"dotted calls in text", {}, "Call stripe.charges.create() instead of example.com or node.js",
         {"stripe.charges.create"}},
        {"names glued to a digit before them are not names", {}, "9fooBar and $scope.apply but _private_thing",
         {"_private_thing"}},
        {"too short", {"getX", "aB"}, "a_b_ x_y()", {"getX"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Symbols::from(c.spans, c.text), c.expected);
    }
}

}  // namespace
}  // namespace quillmere
