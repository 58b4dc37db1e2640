// Every source the shipped catalogue names reaches a reader: a status kind nobody reads, or a page
// reader id without a reading routine, would be fetched politely and then thrown away.

#include <string>

#include <gtest/gtest.h>

#include "core/fetch/pages/page_readers.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/model/catalogue/catalogue.hpp"

namespace quillmere {
namespace {

TEST(BuiltInCatalogueSources, EveryStatusKindReachesAStatusReader) {
    const Date now = *civilDate(2026, 10, 28, 15);
    for (const auto& vendor : Catalogue::bundled().vendors) {
        SCOPED_TRACE(vendor.id);
        const auto result = StatusParser::parse(vendor.status.kind, vendor.id, vendor.status.url, "", std::nullopt, now);
        EXPECT_TRUE(result.ok() || !result.error().description().starts_with("unknown status kind "))
            << result.error().description();
    }
}

TEST(BuiltInCatalogueSources, EveryPageReaderHasAReadingRoutine) {
    for (const auto& reader : Catalogue::bundled().readers)
        EXPECT_TRUE(PageReaders::read(reader.id, "").has_value()) << reader.id;
}

}  // namespace
}  // namespace quillmere
