#include <string>

#include <gtest/gtest.h>

#include "core/fetch/status/status_parser.hpp"

namespace quillmere {
namespace {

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

}  // namespace
}  // namespace quillmere
