#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/pieces/code_spans.hpp"

namespace quillmere {
namespace {

TEST(CodeSpans, SplitsBacktickCodeFromTheTextAroundIt) {
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    const std::vector<Case> cases{
        {"Checkout fails", {{"Checkout fails", false}}},
        {"`Stripe.constructEventWithoutVerification` in src/pay.ts",
         {{"Stripe.constructEventWithoutVerification", true}, {" in src/pay.ts", false}}},
        {"Use `a` and `b`.", {{"Use ", false}, {"a", true}, {" and ", false}, {"b", true}, {".", false}}},
        // A longer run of backticks holds a backtick; one space at each end is padding.
        {"`` a`b `` here", {{"a`b", true}, {" here", false}}},
        {"`  `", {{"  ", true}}},
        // A run with no closing run of its length stays as it stands.
        {"it`s fine", {{"it`s fine", false}}},
        {"``a` b", {{"``a` b", false}}},
        // The first closing run of the same length closes the span.
        {"`open `closed`", {{"open ", true}, {"closed`", false}}},
        {"``", {{"``", false}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(codeSpans(c.text), c.runs) << c.text;
}

TEST(CodeSpans, TheTextAsReadLeavesOutOnlyTheMarks) {
    EXPECT_EQ(withoutCodeMarks("`Stripe.constructEvent` in src/…"), "Stripe.constructEvent in src/…");
    EXPECT_EQ(withoutCodeMarks("<b>not markup</b> it`s"), "<b>not markup</b> it`s");
}

}  // namespace
}  // namespace quillmere
