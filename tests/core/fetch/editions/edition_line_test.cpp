#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/fetch/editions/edition_line.hpp"

namespace quillmere {
namespace {

Catalogue withHeader(std::optional<std::int64_t> serial, std::optional<std::string> published) {
    Catalogue catalogue;
    catalogue.serial = serial;
    catalogue.published = std::move(published);
    return catalogue;
}

TEST(EditionLine, NamesTheEditionAndItsPublicationDay) {
    struct Case {
        std::optional<std::int64_t> serial;
        std::optional<std::string> published;
        const char* zone;
        const char* line;
    };
    const Case cases[] = {
        {12, "2027-09-05T09:00:00Z", "UTC", "Version 12, updated 5 Sept"},
        {12, "Sun, 05 Sep 2027 09:00:00 GMT", "UTC", "Version 12, updated 5 Sept"},
        {12, "2027-09-05", "UTC", "Version 12, updated 5 Sept"},
        {12, "2026-12-31T09:00:00Z", "UTC", "Version 12, updated 31 Dec 2026"},
        {12, "2027-09-05T23:30:00Z", "Europe/London", "Version 12, updated 6 Sept"},
        {12, "last Tuesday", "UTC", "Version 12"},
        {12, std::nullopt, "UTC", "Version 12"},
        {1, "2027-09-05T09:00:00Z", "UTC", "Version 1, updated 5 Sept"},
        {0, "2027-09-05T09:00:00Z", "UTC", "Built in"},
        {std::nullopt, "2027-09-05T09:00:00Z", "UTC", "Built in"},
        {-3, std::nullopt, "UTC", "Built in"},
    };
    const Date now = *civilDate(2027, 10, 1, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Lines::serviceList(withHeader(c.serial, c.published), now, *Calendar::inZone(c.zone)), c.line);
    }
}

}  // namespace
}  // namespace quillmere
