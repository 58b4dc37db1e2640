/*
 * Checks that the two page record types round-trip through json::encodeText and json::decodeText.
 * It also checks that encoding leaves out fields that hold no value, that decoding insists on the
 * required keys, and that equal records hash alike. ReaderOutput is touched only to confirm that
 * its counts keep duplicates and accept an empty list.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/pages/reader_entry.hpp"
#include "core/fetch/pages/reader_output.hpp"
#include "core/fetch/pages/retirement_row.hpp"

namespace quillmere {
namespace {

TEST(ReaderEntry, RoundTripsAndLeavesOutAbsentFields) {
    // An empty text and a false past are values, not absences, so both must still appear in the
    // encoded form; bare leaves both optionals empty.
    const ReaderEntry full{"2026-01-31", "Age ratings", {"one", "two"}, "", false};
    const ReaderEntry bare{"2025-03-31", "API version 2025-03-31.basil", {}, std::nullopt, std::nullopt};
    for (const auto& entry : {full, bare}) {
        const auto text = json::encodeText(entry);
        ASSERT_TRUE(text.ok());
        EXPECT_EQ(json::decodeText<ReaderEntry>(*text).value(), entry) << *text;
    }
    // Keys come out in alphabetical order, not field order, and nullopt fields are left out
    // entirely; the empty items array is still written because items is not optional.
    EXPECT_EQ(json::encodeText(bare).value(), R"({"date":"2025-03-31","items":[],"title":"API version 2025-03-31.basil"})");
    EXPECT_EQ(json::encodeText(full).value(),
              R"({"date":"2026-01-31","items":["one","two"],"past":false,"text":"","title":"Age ratings"})");
}

TEST(ReaderEntry, DecodingNeedsDateTitleAndItems) {
    // Explicit nulls decode to nullopt, and the unknown extra key is ignored rather than rejected.
    EXPECT_EQ(json::decodeText<ReaderEntry>(R"({"date":"d","title":"t","items":[],"text":null,"past":null,"extra":1})").value(),
              (ReaderEntry{"d", "t", {}, std::nullopt, std::nullopt}));
    // A missing items, a missing title, or a string where past needs a boolean each make decoding
    // fail.
    EXPECT_FALSE(json::decodeText<ReaderEntry>(R"({"date":"d","title":"t"})").ok());
    EXPECT_FALSE(json::decodeText<ReaderEntry>(R"({"date":"d","items":[]})").ok());
    EXPECT_FALSE(json::decodeText<ReaderEntry>(R"({"date":"d","title":"t","items":[],"past":"yes"})").ok());
}

TEST(RetirementRow, RoundTripsAndLeavesOutAbsentFields) {
    const RetirementRow full{"claude-2.0", "2025-07-21", "exact", "claude-sonnet-4-20250514", "", "anthropic"};
    const RetirementRow bare{"Legacy Codex", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "openai"};
    for (const auto& row : {full, bare}) {
        const auto text = json::encodeText(row);
        ASSERT_TRUE(text.ok());
        EXPECT_EQ(json::decodeText<RetirementRow>(*text).value(), row) << *text;
    }
    EXPECT_EQ(json::encodeText(bare).value(), R"({"model":"Legacy Codex","source":"openai"})");
    // model and source are the required keys; dropping either one fails.
    EXPECT_FALSE(json::decodeText<RetirementRow>(R"({"model":"m"})").ok());
    EXPECT_FALSE(json::decodeText<RetirementRow>(R"({"source":"openai"})").ok());
    // A null for an optional key decodes as if the key were absent.
    EXPECT_EQ(json::decodeText<RetirementRow>(R"({"model":"m","source":"s","retires":null})").value(), (RetirementRow{"m", {}, {}, {}, {}, "s"}));
}

TEST(ReaderRecords, EqualRecordsHashAlike) {
    const RetirementRow row{"m", "2025-01-01", "exact", std::nullopt, "", "s"};
    EXPECT_EQ(std::hash<RetirementRow>{}(row), std::hash<RetirementRow>{}(RetirementRow(row)));
    // Clearing only state must break equality, so state takes part in the comparison.
    RetirementRow otherState = row;
    otherState.state.reset();
    EXPECT_NE(row, otherState);
    const ReaderEntry entry{"d", "t", {"a"}, std::nullopt, true};
    EXPECT_EQ(std::hash<ReaderEntry>{}(entry), std::hash<ReaderEntry>{}(ReaderEntry(entry)));
    // Two identical entries count as two, so entries does not remove duplicates.
    EXPECT_EQ(ReaderOutput::entries({entry, entry}).count(), 2u);
    EXPECT_EQ(ReaderOutput::retirements({}).count(), 0u);
}

}  // namespace
}  // namespace quillmere
