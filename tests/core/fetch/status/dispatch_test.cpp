/*
 * Checks the kind table behind StatusParser::parse: unknown kinds are refused by name, and
 * statusKind finds each row by its own name and returns null for other names.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/status_kinds.hpp"
#include "core/fetch/status/status_parser.hpp"

namespace quillmere {
namespace {

// Every kind listed here is refused with the kind quoted back exactly as given, so an empty kind
// leaves the message ending in a space.
TEST(StatusDispatch, RefusesKindsOutsideTheTableWithTheKindNamed) {
    const Date now = *civilDate(2024, 5, 1, 12);
    for (const std::string kind : {"RSS", "apple-json", "Statuspage", "statuspage ", "", "unknown"}) {
        SCOPED_TRACE(kind);
        const auto result = StatusParser::parse(kind, "acme", "https://status.acme.test", R"({"page":{}})",
                                                std::nullopt, now);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().description(), "unknown status kind " + kind);
    }
}

// A repeated row would never be reached: the first row with a name wins.
TEST(StatusDispatch, EachKindOfTheTableFindsItsOwnRow) {
    ASSERT_FALSE(StatusParser::statusKinds().empty());
    // Comparing addresses rather than names is what catches a repeated row.
    for (const auto& kind : StatusParser::statusKinds()) EXPECT_EQ(StatusParser::statusKind(kind.name), &kind) << kind.name;
    EXPECT_EQ(StatusParser::statusKind("unknown"), nullptr);
}

}  // namespace
}  // namespace quillmere
