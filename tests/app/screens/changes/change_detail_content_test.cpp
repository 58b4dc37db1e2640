/*
 * Tests changeDetailContent, which turns a change group, the current time, a zone, an optional
 * stored summary and whether a summary model is available into the texts of the change detail
 * screen. The group's verdict picks the chip, its amber flag and which of the quote, reason and
 * summary blocks appear. The versions in use and latest form the heading, and release dates or a
 * release count form the sub line. Helpers are tested alongside it: openTitle and fallbackLine for
 * code locations, notesTitle for the notes link, demoLines for the lines around a location, and
 * shownCode for removing shared indentation.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screens/changes/change_detail_content.hpp"
#include "screens/changes/change_fixtures.hpp"

namespace quillmere {
namespace {

using testing::breaks;
using testing::changeGroup;
using testing::changesNow;
using testing::farEast;
using testing::noonUtc;
using testing::release;

// Every case gets the fixtures changesNow and farEast. The defaults mean no stored summary and no
// model, the case in which summaryMissing explains why there is no summary.
ChangeDetailContent contentOf(const ChangeGroup& group, std::optional<std::string> summary = std::nullopt,
                              bool available = false) {
    return changeDetailContent(group, changesNow, farEast, summary, available);
}

TEST(ChangeDetailContent, HeadsEachVerdictWithItsChipHeadingAndSub) {
    const ChangeVerdict look = ChangeVerdict::needsLook("The webhook format changed");
    const ChangeVerdict calm = ChangeVerdict::doesntTouch("Only the CLI changed");
    struct Case {
        const char* name;
        ChangeGroup group;
        std::string chip;
        bool amber;
        std::string heading;
        std::string sub;
    };
    // Breaks-you and needs-a-look verdicts are amber, doesn't-touch is not. The arrow appears only
    // when both versions are known and differ. Noon UTC on 2 March reads 3 Mar in the farEast
    // zone, and a date outside the current year gains its year. An undated release leaves the sub
    // ending in its separator. Three releases give a count instead of a date, while two releases,
    // none newer than the 0.18.0 in use, fall back to the newest one's date.
    const std::vector<Case> cases{
        {"breaks you, one dated release", changeGroup({release("4.0.0", noonUtc(2026, 3, 2), breaks())}, "3.1.0", "4.0.0"),
         "Breaks you", true, "stripe 3.1.0 \u2192 4.0.0", "Shop \u00B7 3 Mar"},
        {"needs a look, one undated release", changeGroup({release("4.0.0", std::nullopt, look)}, "4.0.0", "4.0.0"),
         "Needs a look", true, "stripe", "Shop \u00B7 "},
        {"doesn't touch you, last year", changeGroup({release("4.0.0", noonUtc(2025, 9, 4), calm)}, std::nullopt, "4.0.0"),
         "Doesn't touch you", false, "stripe", "Shop \u00B7 5 Sept 2025"},
        {"three releases",
         changeGroup({release("4.0.1", noonUtc(2026, 3, 2), calm), release("4.0.0", noonUtc(2026, 2, 2), breaks()),
                      release("3.9.0", std::nullopt, calm)},
                     "3.1.0", "4.0.1"),
         "Doesn't touch you", false, "stripe 3.1.0 \u2192 4.0.1",
         "Shop \u00B7 every release between your version and the latest, read (3)"},
        {"two releases none above the version in use",
         changeGroup({release("0.1.0", noonUtc(2026, 3, 2), calm), release("0.0.9", noonUtc(2026, 2, 2), calm)},
                     "0.18.0", std::nullopt),
         "Doesn't touch you", false, "stripe", "Shop \u00B7 3 Mar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = contentOf(c.group);
        EXPECT_EQ(content.chip, c.chip);
        EXPECT_EQ(content.amber, c.amber);
        EXPECT_EQ(content.heading, c.heading);
        EXPECT_EQ(content.sub, c.sub);
    }
}

TEST(ChangeDetailContent, QuotesTheLeadReleaseAndSaysWhereItWasFound) {
    const ChangeVerdict look = ChangeVerdict::needsLook("The webhook format changed");
    // The lead release is the first whose verdict is the group's, not the newest.
    auto lead = changeGroup({release("4.0.1", noonUtc(2026, 3, 9), ChangeVerdict::doesntTouch("x")),
                             release("4.0.0", noonUtc(2026, 3, 2), look, {"  Webhooks are signed <now>  "})},
                            "3.1.0", "4.0.1");
    // Setting the group's verdict to needsLook makes 4.0.0 the lead, even though 4.0.1 is newer.
    lead.verdict = look;
    const auto quoted = contentOf(lead);
    // The quote keeps its surrounding spaces and its angle brackets.
    EXPECT_EQ(quoted.quote, "  Webhooks are signed <now>  ") << "exactly as stored";
    // foundIn names the lead release's version and its day in the zone.
    EXPECT_EQ(quoted.foundIn, "Found word for word in stripe v4.0.0 \u00B7 3 Mar");
    EXPECT_EQ(quoted.reason, "The webhook format changed");
    EXPECT_FALSE(quoted.reasonAlone);
    EXPECT_EQ(quoted.summaryMissing,
              "Summaries need an on-device model. The quoted lines and your code are shown either way.");

    // Without quoted lines there is no quote, and so no note about a missing summary.
    const auto unquoted = contentOf(changeGroup({release("4.0.0", std::nullopt, look)}, "3.1.0", "4.0.0"));
    EXPECT_FALSE(unquoted.quote);
    EXPECT_FALSE(unquoted.summaryMissing) << "nothing to summarise";

    const auto breaking = contentOf(changeGroup({release("4.0.0", std::nullopt, breaks(), {"Removed Stripe.charge()"})},
                                                "3.1.0", "4.0.0"));
    EXPECT_EQ(breaking.quote, "Removed Stripe.charge()");
    EXPECT_EQ(breaking.foundIn, "Found word for word in stripe v4.0.0") << "no day for an undated release";

    // A doesn't-touch verdict drops the quote even when the release has lines, and shows its
    // reason alone.
    const auto calm = contentOf(changeGroup({release("4.0.0", std::nullopt, ChangeVerdict::doesntTouch("Only docs"),
                                                     {"a line"})},
                                            "3.1.0", "4.0.0"));
    EXPECT_FALSE(calm.quote);
    EXPECT_EQ(calm.reason, "Only docs");
    EXPECT_TRUE(calm.reasonAlone);
    EXPECT_FALSE(calm.summaryMissing) << "no summary block for what doesn't touch you";
}

TEST(ChangeDetailContent, ShowsAStoredSummaryOrWhyThereIsNone) {
    const auto group = changeGroup({release("4.0.0", std::nullopt, breaks(), {"Removed Stripe.charge()"})}, "3.1.0", "4.0.0");
    // With a stored summary the heading says where it was written, and no missing note is set.
    const auto summarised = contentOf(group, "The charge call is gone.", false);
    EXPECT_EQ(summarised.summaryHeading, "Summary \u00B7 written on this computer from the quote above");
    EXPECT_EQ(summarised.summary, "The charge call is gone.");
    EXPECT_FALSE(summarised.summaryMissing);
    // With no summary yet but a model available, nothing is shown and no missing note is set
    // either.
    const auto waiting = contentOf(group, std::nullopt, true);
    EXPECT_FALSE(waiting.summary);
    EXPECT_FALSE(waiting.summaryMissing) << "the summary is on its way";
}

TEST(ChangeDetailContent, ShowsTheFirstThreeLocationsAndOpensTheFirst) {
    const auto group = changeGroup({release("4.0.0", std::nullopt, breaks({{"src/routes/webhooks.ts", 10},
                                                                           {"a.ts", 1},
                                                                           {"b.ts", 2},
                                                                           {"c.ts", 3}}))},
                                   "3.1.0", "4.0.0");
    const auto content = contentOf(group);
    EXPECT_EQ(content.cards, (std::vector<CodeLocation>{{"src/routes/webhooks.ts", 10}, {"a.ts", 1}, {"b.ts", 2}}));
    EXPECT_EQ(content.symbol, "Stripe.charge");
    EXPECT_EQ(content.openTitle, "Open webhooks.ts at line 10");
    EXPECT_EQ(openTitle({"package.json", 3}), "Open package.json at line 3");
    EXPECT_EQ(fallbackLine({"a.ts", 10}, "Stripe.charge"), "Line 10 \u00B7 `Stripe.charge`");

    // An empty location list, or a verdict that carries no locations, gives no open button.
    EXPECT_FALSE(contentOf(changeGroup({release("4.0.0", std::nullopt, breaks({}))}, "3.1.0", "4.0.0")).openTitle)
        << "no location, no button";
    EXPECT_FALSE(contentOf(changeGroup({release("4.0.0", std::nullopt, ChangeVerdict::needsLook("x"))}, "3.1.0",
                                       "4.0.0"))
                     .openTitle);
}

TEST(ChangeDetailContent, LinksTheNotesOnlyForWebAddresses) {
    const auto look = ChangeVerdict::needsLook("x");
    struct Case {
        std::optional<std::string> url;
        int releases;
        std::optional<std::string> title;
    };
    // Only http and https addresses that have a host get a link; the file address, the script, the
    // hostless address and plain text get none. With two releases the title names the newest
    // version, and with one it stays plain.
    const std::vector<Case> cases{
        {"https://github.com/stripe/stripe-node/releases/tag/v4.0.0", 1, "Read the notes"},
        {"http://example.com/notes", 2, "Read the 4.0.1 notes"},
        {"file:///etc/passwd", 1, std::nullopt},
        {"javascript:alert(1)", 1, std::nullopt},
        {"https:///no-host", 1, std::nullopt},
        {"not an address", 1, std::nullopt},
        {std::nullopt, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.value_or("no address"));
        std::vector<ChangeAssessment> releases{release("4.0.1", std::nullopt, look, {}, c.url)};
        if (c.releases == 2) releases.push_back(release("4.0.0", std::nullopt, look));
        const auto content = contentOf(changeGroup(releases, "3.1.0", "4.0.1"));
        EXPECT_EQ(content.notesTitle, c.title);
        EXPECT_EQ(content.notes.isEmpty(), !c.title.has_value());
    }
    auto unversioned = changeGroup({release("4.0.1", std::nullopt, look), release("4.0.0", std::nullopt, look)}, "3.1.0",
                                   "4.0.1");
    // Once the newest release has no version, the title falls back to "latest".
    unversioned.releases.front().change.version.reset();
    EXPECT_EQ(notesTitle(unversioned), "Read the latest notes");
}

TEST(ChangeDetailContent, TakesTheLinesAroundALocationClampedToTheFile) {
    // The sample's webhooks.ts has 13 lines.
    const std::string file = "src/routes/webhooks.ts";
    struct Case {
        std::string app;
        std::string file;
        int line;
        std::vector<int> numbers;
    };
    const std::vector<Case> cases{
        {"Brambleton", file, 1, {1, 2}},
        {"Brambleton", file, 10, {9, 10, 11}},
        {"Brambleton", file, 13, {12, 13}},
        {"Brambleton", file, 14, {13}},
        {"Brambleton", file, 15, {}},
        {"Brambleton", "src/missing.ts", 2, {}},
        {"Wrenmoor Photo", file, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app + " " + c.file + ":" + std::to_string(c.line));
        std::vector<int> numbers;
        // The first member of each NumberedLine holds its line number.
        for (const NumberedLine& line : demoLines(c.app, {c.file, c.line})) numbers.push_back(line.first);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST(ChangeDetailContent, CodeLinesLoseOnlyTheIndentationTheyAllShare) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> shown;
    };
    // The shared indent is the smallest among the non-blank lines, with a tab counted as four
    // spaces. In the tab case it is 4, so "\t\treturn b" keeps four spaces and "  \t}", counting
    // 6, keeps 2. Blank lines become empty, and trailing spaces, tabs and carriage returns go.
    const std::vector<Case> cases{
        {"a continued expression",
         {"  const event = env.LOCAL", "    ? Stripe.constructEventWithoutVerification(payload)", "    : other(payload)"},
         {"const event = env.LOCAL", "  ? Stripe.constructEventWithoutVerification(payload)", "  : other(payload)"}},
        {"tabs count as four spaces", {"\tif (a) {", "\t\treturn b", "  \t}"}, {"if (a) {", "    return b", "  }"}},
        {"blank lines keep no indentation and set none", {"    a()", "", "  \t ", "      b()"}, {"a()", "", "", "  b()"}},
        {"trailing blanks go", {"  x = 1  \t", "  y = 2\r"}, {"x = 1", "y = 2"}},
        {"nothing but blanks", {" ", "\t"}, {"", ""}},
        {"no lines", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(shownCode(c.lines), c.shown) << c.name;
}

}  // namespace
}  // namespace quillmere
