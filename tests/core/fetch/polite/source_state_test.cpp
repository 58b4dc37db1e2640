/*
 * Checks how the per-source SourceState record is written to and read back from JSON, and when it
 * counts as having validators. A full record must round-trip exactly and unset fields must vanish
 * from the text. Decoding must refuse records without a failure count or with wrongly typed
 * values.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/polite/source_state.hpp"

namespace quillmere {
namespace {

SourceState fullRecord() {
    SourceState state;
    state.etag = "\"v1\"";
    state.lastModified = "Tue, 05 Mar 2024 10:00:00 GMT";
    state.lastAttempt = *civilDate(2024, 3, 5, 10, 0, 0);
    state.lastSuccess = *civilDate(2024, 3, 5, 9, 0, 0);
    state.lastChanged = *civilDate(2024, 3, 4, 8, 30, 0);
    // The cast keeps the bit pattern in a signed field, which is why the expected text shows the
    // hash as a negative number.
    state.bodyHash = static_cast<std::int64_t>(0xE71FA2190541574BULL);
    state.failures = 2;
    state.lastError = "HTTP 503";
    state.notBefore = *civilDate(2024, 3, 5, 10, 2, 0);
    state.maxAge = 3600;
    state.lastWireBytes = 1234;
    return state;
}

TEST(SourceState, NewRecordStoresOnlyFailures) {
    // Unset optionals are left out entirely, so only the required failure count remains.
    EXPECT_EQ(json::encodeText(SourceState{}).value(), R"({"failures":0})");
    EXPECT_FALSE(SourceState{}.hasValidators());
}

TEST(SourceState, WritesEveryFieldUnderItsNameAndReadsItBack) {
    const auto text = json::encodeText(fullRecord()).value();
    // Keys come out in alphabetical order and dates as UTC ISO 8601 text, while lastModified stays
    // the header text it was given.
    EXPECT_EQ(text,
              R"({"bodyHash":-1792535898324117685,"etag":"\"v1\"","failures":2,)"
              R"("lastAttempt":"2024-03-05T10:00:00Z","lastChanged":"2024-03-04T08:30:00Z",)"
              R"("lastError":"HTTP 503","lastModified":"Tue, 05 Mar 2024 10:00:00 GMT",)"
              R"("lastSuccess":"2024-03-05T09:00:00Z","lastWireBytes":1234,"maxAge":3600,)"
              R"("notBefore":"2024-03-05T10:02:00Z"})");
    EXPECT_EQ(json::decodeText<SourceState>(text).value(), fullRecord());
}

TEST(SourceState, KeepsFractionalMaxAge) {
    SourceState state;
    state.maxAge = 1.5;
    EXPECT_EQ(json::encodeText(state).value(), R"({"failures":0,"maxAge":1.5})");
    EXPECT_EQ(json::decodeText<SourceState>(R"({"failures":0,"maxAge":1.5})").value(), state);
}

TEST(SourceState, ReadsNullsAsAbsentAndIgnoresUnknownKeys) {
    // A null reads as an absent optional and an unknown key is skipped, so only failures ends up
    // set.
    const auto state = json::decodeText<SourceState>(R"({"failures":1,"etag":null,"maxAge":null,"extra":true})");
    ASSERT_TRUE(state.ok());
    SourceState expected;
    expected.failures = 1;
    EXPECT_EQ(*state, expected);
}

TEST(SourceState, RefusesRecordsWithoutFailuresOrWithWrongTypes) {
    EXPECT_FALSE(json::decodeText<SourceState>(R"({})").ok());
    // A null failures does not satisfy the required field. A date that isn't ISO 8601 text, or a
    // hash given as a string, fails the whole record.
    EXPECT_FALSE(json::decodeText<SourceState>(R"({"failures":null})").ok());
    EXPECT_FALSE(json::decodeText<SourceState>(R"({"failures":0,"lastAttempt":"yesterday"})").ok());
    EXPECT_FALSE(json::decodeText<SourceState>(R"({"failures":0,"bodyHash":"abc"})").ok());
}

TEST(SourceState, HasValidatorsWithEitherValidator) {
    SourceState withTag;
    withTag.etag = "x";
    SourceState withDate;
    withDate.lastModified = "Tue, 05 Mar 2024 10:00:00 GMT";
    EXPECT_TRUE(withTag.hasValidators());
    EXPECT_TRUE(withDate.hasValidators());
}

}  // namespace
}  // namespace quillmere
