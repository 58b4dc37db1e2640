/*
 * Tests SignalKind: the twelve cases in allSignalKinds with underlying values equal to their
 * positions, conversion to and from raw strings, isStrong, JSON coding as the raw string, and the
 * std::hash specialisation.
 */
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "core/model/catalogue/signal_kind.hpp"

namespace quillmere {
namespace {

TEST(SignalKind, ListsTwelveKindsInOrderWithTheirRawValues) {
    const char* const expected[] = {"packages", "swift", "pypi",    "hosts", "env",  "terraform",
                                    "commands", "actions", "models", "files", "dirs", "ext"};
    ASSERT_EQ(allSignalKinds.size(), std::size(expected));
    for (std::size_t index = 0; index < allSignalKinds.size(); ++index) {
        // Each case's underlying value equals its index in allSignalKinds, so the list's order
        // matches the declaration order.
        EXPECT_EQ(static_cast<std::size_t>(allSignalKinds[index]), index);
        EXPECT_EQ(rawValue(allSignalKinds[index]), expected[index]);
        // caseOfRawValue turns the raw string back into the same case.
        EXPECT_EQ(caseOfRawValue<SignalKind>(expected[index]), allSignalKinds[index]);
    }
}

TEST(SignalKind, OnlyEnvIsWeak) {
    for (const auto kind : allSignalKinds) {
        // env is the only kind isStrong reports as false.
        EXPECT_EQ(isStrong(kind), kind != SignalKind::env) << rawValue(kind);
    }
}

TEST(SignalKind, RawValuesAreExactAndCaseSensitive) {
    // Wrong case, empty, leading space, a near miss, and "dns", which is not a kind, all give no
    // case.
    for (const char* raw : {"Packages", "ENV", "", " hosts", "file", "dns"}) {
        EXPECT_EQ(caseOfRawValue<SignalKind>(raw), std::nullopt) << raw;
    }
}

TEST(SignalKind, CodesAsItsRawValue) {
    for (const auto kind : allSignalKinds) {
        const auto encoded = json::encode(kind);
        ASSERT_TRUE(encoded.ok());
        // A kind encodes as a JSON string holding its raw value.
        EXPECT_EQ(*encoded, json::Json(std::string(rawValue(kind))));
        EXPECT_EQ(json::decode<SignalKind>(*encoded), kind);
    }
    // Decoding refuses a wrong-case string, a non-kind, a number and null.
    for (const auto& bad : {json::Json("Models"), json::Json("dns"), json::Json(3), json::Json(nullptr)}) {
        EXPECT_FALSE(json::decode<SignalKind>(bad).ok()) << bad.dump();
    }
}

TEST(SignalKind, HashesByCase) {
    std::unordered_set<SignalKind> kinds(allSignalKinds.begin(), allSignalKinds.end());
    // Adding env again leaves twelve elements, so equal kinds hash and compare as the same
    // element.
    kinds.insert(SignalKind::env);
    EXPECT_EQ(kinds.size(), 12u);
}

}  // namespace
}  // namespace quillmere
