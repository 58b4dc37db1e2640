#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/rules/breaking_lines.hpp"
#include "core/stack/rules/symbols.hpp"
#include "core/stack/detection/test_catalogue.hpp"

namespace quillmere {
namespace {

using Texts = std::vector<std::string>;

struct ExpectedLine {
    std::string text;
    Texts code;
    Texts symbols;
};

// Whole release notes as vendors publish them: the breaking lines found, their code spans, and the
// symbols code search would then look for.
TEST(ReleaseNotes, GiveTheirBreakingLinesAndSymbols) {
    struct Case {
        const char* fixture;
        std::vector<ExpectedLine> expected;
    };
    const Case cases[] = {
        // A release body on the code-hosting service: a "⚠ BREAKING CHANGES" section closed by "Features",
        // a deprecation among the features, a "no longer need" fix that is not breaking, and the links,
        // commit ids and contributor list around them.
        {"stack/rules/github_release.html",
         {
             {"client: Acme.createClient() no longer takes a callback and returns a promise ( #1203 ) ( 3f2a1bc )",
              {"Acme.createClient()"},
              {"Acme.createClient"}},
             {"drop support for Node.js 16 ( #1188 ) ( 9c1d2e4 )", {}, {}},
             {"webhooks: rename webhooks.constructEvent to webhooks.verifyEvent and throw SignatureVerificationError on "
              "a bad signature ( #1210 )",
              {"webhooks.constructEvent", "webhooks.verifyEvent", "SignatureVerificationError"},
              {"webhooks.constructEvent", "webhooks.verifyEvent", "SignatureVerificationError"}},
             {"charges: deprecate charges.capture() in favour of paymentIntents.capture() ( #1201 )",
              {"charges.capture()", "paymentIntents.capture()"},
              {"charges.capture", "paymentIntents.capture"}},
         }},
        // A Markdown changelog file: every line is its own piece, "###" lines are headings, backticks mark code.
        // The "Added" and "Fixed" items are not breaking; older versions' keyword lines are.
        {"stack/rules/changelog.md",
         {
             {"- `Client.connect()` now returns a `Session`; `Client.session` was removed.",
              {"Client.connect()", "Session", "Client.session"},
              {"Client.connect", "Client.session"}},
             {"- Python 3.8 is no longer supported; the minimum is Python 3.9.", {}, {}},
             {"- The `timeout` argument of `upload_file()` is now in seconds, not milliseconds.",
              {"timeout", "upload_file()"},
              {"upload_file"}},
             {"- `Client.legacy_auth` will be removed in 4.0; pass `auth=` to `Client()` instead.",
              {"Client.legacy_auth", "auth=", "Client()"},
              {"Client.legacy_auth", "Client"}},
             {"- Removed a stray debug print from `acme.http`.", {"acme.http"}, {"acme.http"}},
             {"- `AcmeError.__str__` no longer drops the request id.", {"AcmeError.__str__"}, {"AcmeError.__str__"}},
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string notes = test_support::readFixture(c.fixture);
        ASSERT_FALSE(notes.empty());
        const auto lines = BreakingLines::find(notes);
        ASSERT_EQ(lines.size(), c.expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].text, c.expected[i].text);
            EXPECT_EQ(lines[i].code, c.expected[i].code);
            EXPECT_EQ(Symbols::from(lines[i].code, lines[i].text), c.expected[i].symbols);
        }
    }
}

}  // namespace
}  // namespace quillmere
