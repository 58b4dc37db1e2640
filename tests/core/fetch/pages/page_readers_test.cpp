#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fetch/pages/page_readers.hpp"

#include "test_paths.hpp"

namespace quillmere::PageReaders {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(QUILLMERE_FIXTURES_DIR) + "/pages/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

RetirementRow row(std::string model, std::optional<std::string> retires, std::optional<std::string> qualifier,
                  std::optional<std::string> replacement, std::optional<std::string> state, std::string source) {
    return {std::move(model), std::move(retires), std::move(qualifier), std::move(replacement), std::move(state), std::move(source)};
}

ReaderEntry entry(std::string date, std::string title, std::vector<std::string> items = {},
                  std::optional<std::string> text = std::nullopt, std::optional<bool> past = std::nullopt) {
    return {std::move(date), std::move(title), std::move(items), std::move(text), std::move(past)};
}

std::vector<RetirementRow> retirementsOf(const std::optional<ReaderOutput>& output) {
    EXPECT_TRUE(output.has_value());
    if (!output) return {};
    const auto* rows = std::get_if<ReaderOutput::Retirements>(&output->value);
    EXPECT_NE(rows, nullptr);
    return rows ? rows->list : std::vector<RetirementRow>{};
}

std::vector<ReaderEntry> entriesOf(const std::optional<ReaderOutput>& output) {
    EXPECT_TRUE(output.has_value());
    if (!output) return {};
    const auto* entries = std::get_if<ReaderOutput::Entries>(&output->value);
    EXPECT_NE(entries, nullptr);
    return entries ? entries->list : std::vector<ReaderEntry>{};
}

TEST(PageReaders, AnthropicDeprecationsGiveStatusAndHistoryRows) {
    const auto rows = retirementsOf(read("anthropic-deprecations", fixture("anthropic_deprecations.html")));
    const std::vector<RetirementRow> expected{
        row("claude-2.0", "2025-07-21", "exact", std::nullopt, "Retired", "anthropic"),
        row("claude-3-sonnet-20240229", "2025-07-21", "not-before", std::nullopt, "Deprecated", "anthropic"),
        row("claude-3-5-haiku-20241022", "2025-10-22", "not-before", std::nullopt, "Active", "anthropic"),
        row("claude-sonnet-4-20250514", std::nullopt, std::nullopt, std::nullopt, "Active", "anthropic"),
        row("claude-2.0", "2025-07-21", "exact", "claude-sonnet-4-20250514", std::nullopt, "anthropic"),
        row("claude-2.1", "2025-07-21", "exact", "claude-sonnet-4-20250514", std::nullopt, "anthropic"),
    };
    EXPECT_EQ(rows, expected);
}

TEST(PageReaders, VertexModelVersionsGiveDiscontinuationRows) {
    const auto rows = retirementsOf(read("vertex-model-versions", fixture("vertex_model_versions.html")));
    const std::vector<RetirementRow> expected{
        row("gemini-2.0-flash-001", "2026-02-05", "exact", std::nullopt, std::nullopt, "vertex"),
        row("gemini-1.5-pro-002", "2025-09-24", "exact", std::nullopt, std::nullopt, "vertex"),
        row("imagen-3.0-generate-001", "2025-09-24", "not-before", std::nullopt, std::nullopt, "vertex"),
        // No id in the model cell: the cell's text is the model; an empty status cell is an empty state and an
        // empty replacement cell no replacement.
        row("PaLM 2 for Text (text-bison)", "2024-10-09", "exact", std::nullopt, "", "vertex"),
    };
    EXPECT_EQ(rows, expected);
}

TEST(PageReaders, OpenAIDeprecationsGiveOneRowPerModelId) {
    const auto rows = retirementsOf(read("openai-deprecations", fixture("openai_deprecations.html")));
    const std::vector<RetirementRow> expected{
        row("gpt-4.5-preview", "2025-07-14", "exact", "gpt-4.1", std::nullopt, "openai"),
        row("gpt-4-32k", "2025-06-06", "exact", "gpt-4o", std::nullopt, "openai"),
        row("gpt-4-32k-0613", "2025-06-06", "exact", "gpt-4o", std::nullopt, "openai"),
        row("gpt-4-vision-preview", "2024-12-06", "exact", std::nullopt, std::nullopt, "openai"),
        row("Legacy Codex (Code-Davinci)", std::nullopt, std::nullopt, "o3-mini", std::nullopt, "openai"),
        // The table headed only "Replacement model" has no model column and gives nothing.
    };
    EXPECT_EQ(rows, expected);
}

TEST(PageReaders, RetirementColumnsAreChosenByTheirHeaders) {
    struct Case {
        const char* label;
        const char* table;
        std::vector<RetirementRow> expected;
    };
    const Case cases[] = {
        {"the first header passing each test wins; replacement and recommendation are never the model",
         "<table><tr><th>Recommended model</th><th>Model</th><th>Retired</th><th>Shutdown</th><th>Replacement</th></tr>"
         "<tr><td>o4-mini</td><td>o1-preview</td><td>2025-07-28 or later</td><td>2030-01-01</td><td>o3</td></tr></table>",
         {row("o1-preview", "2025-07-28", "or-later", "o4-mini", std::nullopt, "openai")}},
        {"no date column: no rows", "<table><tr><th>Model</th><th>Deprecated</th></tr><tr><td>gpt-4</td><td>2024-01-01</td></tr></table>", {}},
        {"a display name in capitals is kept as read",
         "<table><tr><th>Model</th><th>Retirement</th><th>Status</th></tr><tr><td> GPT-4 <b>Turbo</b> </td><td>n/a</td><td>Legacy</td></tr></table>",
         {row("GPT-4 Turbo", std::nullopt, std::nullopt, std::nullopt, "Legacy", "openai")}},
        {"an empty model cell is still a row",
         "<table><tr><th>Model</th><th>Shutdown date</th></tr><tr><td></td><td>June 5, 2025</td></tr></table>",
         {row("", "2025-06-05", "exact", std::nullopt, std::nullopt, "openai")}},
        {"model ids inside words do not count", "<table><tr><th>Model</th><th>Shutdown</th></tr><tr><td>photo1 and o1, dall-e-2</td><td></td></tr></table>",
         {row("o1", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "openai"),
          row("dall-e-2", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "openai")}},
        {"a header row without cells gives rows without pairs, which are skipped",
         "<table><tr></tr><tr><td>gpt-4</td><td>2024-01-01</td></tr></table>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(retirementRows(c.table, "openai"), c.expected);
    }
}

TEST(PageReaders, StripeChangelogGivesApiVersionsWithTheirChanges) {
    const auto entries = entriesOf(read("stripe-api-changelog", fixture("stripe_api_changelog.html")));
    const std::vector<ReaderEntry> expected{
        entry("2025-03-31", "API version 2025-03-31.basil",
              {"Removes total_count from expandable list properties", "Updates checkout sessions to use flexible billing",
               "Removes support for the legacy upcoming invoice endpoints"}),
        // "2024-11-20.Acacia" is no version, so its changes stay with the version before it.
        entry("2024-12-18", "API version 2024-12-18.acacia",
              {"Adds the billing mode field", "Adds payment record objects", "Adds the original features"}),
    };
    EXPECT_EQ(entries, expected);
}

TEST(PageReaders, StripeVersionHeadingMustBeTheWholeText) {
    struct Case {
        const char* heading;
        bool version;
    };
    const Case cases[] = {
        {"2025-03-31.basil", true},   {"2025-03-31.basil\n", true}, {"2025-03-31.basil\r\n", true},
        {"2025-03-31.Basil", false},  {"v2025-03-31.basil", false}, {"2025-03-31.basil!", false},
        {"2025-03-31", false},        {"1999-03-31.old", false},    {"2025-03-31.basil\n\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(stripeVersion().search(c.heading), c.version);
    }
}

TEST(PageReaders, FirebaseReleasesGiveDatedSectionsOfHeadings) {
    const auto entries = entriesOf(read("firebase-releases", fixture("firebase_releases.html")));
    const std::vector<ReaderEntry> expected{
        // The long dated heading starts nothing; its items go to the section before it.
        entry("2025-03-11", "March 11, 2025", {"Cloud Firestore", "Authentication", "Crashlytics"}),
        // Six items at most.
        entry("2025-02-20", "20 February 2025",
              {"Analytics", "App Check", "App Distribution", "Cloud Functions", "Cloud Messaging", "Data Connect"}),
    };
    EXPECT_EQ(entries, expected);
}

TEST(PageReaders, GeminiChangelogGivesDatedSectionsOfListItemsInHtmlAndMarkdown) {
    EXPECT_EQ(entriesOf(read("gemini-api-changelog", fixture("gemini_api_changelog.html"))),
              (std::vector<ReaderEntry>{
                  entry("2025-04-17", "April 17, 2025",
                        {"Released gemini-2.5-flash-preview-04-17 , a public preview thinking model.",
                         "Released the Live API for half-cascade audio."}),
                  entry("2025-04-09", "April 9, 2025", {"Deprecated gemini-1.0-pro ."}),
              }));
    EXPECT_EQ(entriesOf(read("gemini-api-changelog", fixture("gemini_api_changelog.md"))),
              (std::vector<ReaderEntry>{
                  entry("2025-04-17", "April 17, 2025",
                        {"Released gemini-2.5-flash-preview-04-17, a public preview thinking model.",
                         "Released the Live API for half-cascade audio."}),
                  entry("2025-04-09", "April 9, 2025", {"Deprecated gemini-1.0-pro."}),
              }));
}

TEST(PageReaders, DatedSectionLimitsCountUtf16Units) {
    // "😀" takes two UTF-16 units.
    const std::string heading39 = "June 5, 2025 " + std::string(24, 'x') + "😀";  // 13 + 24 + 2 = 39
    const std::string heading40 = "June 6, 2025 " + std::string(25, 'x') + "😀";  // 40
    const std::string item = std::string(159, 'a') + "😀" + "tail";                // the cut falls inside the emoji
    const std::string page = "<h2>" + heading39 + "</h2><li>" + item + "</li><h2>" + heading40 + "</h2><li>" +
                             std::string(200, 'b') + "</li>";
    const auto entries = datedSections(page, "li");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].title, heading39);
    EXPECT_EQ(entries[0].items, (std::vector<std::string>{std::string(159, 'a') + "\uFFFD", std::string(160, 'b')}));
}

TEST(PageReaders, AppleRequirementsGiveShortDatedParagraphs) {
    const auto entries = entriesOf(read("apple-upcoming-requirements", fixture("apple_upcoming_requirements.html")));
    const std::vector<ReaderEntry> expected{
        entry("2026-01-31", "Updated age ratings in App Store Connect", {},
              "The App Store now has new age rating categories. Answer the updated age rating questions for each of "
              "your apps in App Store Connect by January 31, 2026 to avoid an interruption when submitting app updates.",
              false),
        entry("2025-04-24", "SDK minimum requirements", {},
              "Apps uploaded to App Store Connect must be built with Xcode 16 or later using an SDK for iOS 18, "
              "iPadOS 18, tvOS 18, visionOS 2, or watchOS 11.",
              false),
        entry("2024-05-01", "Privacy manifests for third-party SDKs", {},
              "Apps that use listed third-party SDKs must include the privacy manifest for the SDK.", true),
        // The last block: its text is present and empty.
        entry("2022-06-30", "Account deletion", {}, "", true),
    };
    EXPECT_EQ(entries, expected);
}

TEST(PageReaders, AppleDateParagraphsAreShortAndEachOneCounts) {
    const std::string paragraph60 = "June 5, 2025 " + std::string(45, 'x') + "😀";  // 13 + 45 + 2 = 60
    const std::string paragraph61 = "June 5, 2025 " + std::string(46, 'x') + "😀";  // 61
    const std::string longText = std::string(279, 'c') + "😀";
    const std::string page = "<p>May 1, 2025</p><p>" + paragraph60 + "</p><p>" + longText + "</p><h4>Later</h4><p>" +
                             paragraph61 + "</p><p>SINCE 2024-02-03</p>";
    EXPECT_EQ(apple(page), (std::vector<ReaderEntry>{
                               entry("2025-05-01", "", {}, paragraph60, false),  // no heading before it
                               entry("2025-06-05", "", {}, std::string(279, 'c') + "\uFFFD", false),
                               entry("2024-02-03", "Later", {}, "", true),
                           }));
}

// Pages whose readings would copy one piece of the page once for every other piece read as nothing found:
// a model cell naming ten thousand ids under a 30 KB replacement (300 MB of copies), and a 100 KB heading over
// two thousand dated paragraphs (200 MB).
TEST(PageReaders, PagesWhoseCopiesWouldOutgrowThemReadAsNothingFound) {
    std::string ids;
    for (int i = 0; i < 10'000; ++i) ids += "o1 ";
    const std::string retirements = "<table><tr><th>Model</th><th>Shutdown date</th><th>Replacement</th></tr><tr><td>" +
                                    ids + "</td><td>2026-01-05</td><td>" + std::string(30'000, 'r') + "</td></tr></table>";
    EXPECT_EQ(read("openai-deprecations", retirements), ReaderOutput::retirements({}));
    // The same cell under a short replacement still gives a row per id.
    const std::string shortReplacement = "<table><tr><th>Model</th><th>Shutdown date</th><th>Replacement</th></tr><tr><td>" +
                                         ids + "</td><td>2026-01-05</td><td>o3</td></tr></table>";
    EXPECT_EQ(read("openai-deprecations", shortReplacement)->count(), 10'000u);

    std::string requirements = "<h2>" + std::string(100'000, 'h') + "</h2>";
    for (int i = 0; i < 2'000; ++i) requirements += "<p>June 5, 2025</p>";
    EXPECT_EQ(read("apple-upcoming-requirements", requirements), ReaderOutput::entries({}));
    EXPECT_EQ(read("apple-upcoming-requirements", "<h2>Short</h2>" + requirements.substr(requirements.find("<p>")))->count(),
              2'000u);
}

// The text of a requirement is the block after its date, whatever that block is: a requirement described by a
// list keeps its description (its first item).
TEST(PageReaders, AppleRequirementTextIsTheNextBlockOfAnyKind) {
    const std::string page =
        "<h3>Xcode and SDK requirements</h3><p>Starting April 24, 2025</p>"
        "<ul><li>Apps for iOS and iPadOS must be built with the iOS 18 SDK or later.</li>"
        "<li>Apps for watchOS must be built with the watchOS 11 SDK.</li></ul>"
        "<h3>Account deletion</h3><p>Since June 30, 2022</p>"
        "<p>Apps that support account creation must let users delete their account from within the app.</p>";
    EXPECT_EQ(apple(page), (std::vector<ReaderEntry>{
                               entry("2025-04-24", "Xcode and SDK requirements", {},
                                     "Apps for iOS and iPadOS must be built with the iOS 18 SDK or later.", false),
                               entry("2022-06-30", "Account deletion", {},
                                     "Apps that support account creation must let users delete their account from "
                                     "within the app.",
                                     true),
                           }));
}

// A repeated id would never be reached: the first row with an id wins.
TEST(PageReaders, EachReaderOfTheTableFindsItsOwnRow) {
    ASSERT_FALSE(pageReaders().empty());
    for (const auto& reader : pageReaders()) EXPECT_EQ(pageReader(reader.id), &reader) << reader.id;
    EXPECT_EQ(pageReader("unknown-reader"), nullptr);
}

TEST(PageReaders, UnknownReadersGiveNothingAndOtherLayoutsEmptyLists) {
    EXPECT_EQ(read("unknown-reader", "<p>x</p>"), std::nullopt);
    EXPECT_EQ(read("OpenAI-Deprecations", "<p>x</p>"), std::nullopt);
    const std::string noTables = "<h2>Deprecations</h2><p>Nothing here.</p>";
    for (const char* id : {"anthropic-deprecations", "vertex-model-versions", "openai-deprecations"}) {
        EXPECT_EQ(read(id, noTables), ReaderOutput::retirements({})) << id;
    }
    for (const char* id : {"stripe-api-changelog", "firebase-releases", "gemini-api-changelog", "apple-upcoming-requirements"}) {
        EXPECT_EQ(read(id, noTables), ReaderOutput::entries({})) << id;
    }
    EXPECT_EQ(read("openai-deprecations", fixture("openai_deprecations.html"))->count(), 5u);
}

}  // namespace
}  // namespace quillmere::PageReaders
