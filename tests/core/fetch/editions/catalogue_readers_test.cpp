#include <string>

#include <gtest/gtest.h>

#include "core/fetch/editions/catalogue_readers.hpp"
#include "core/fetch/pages/page_readers.hpp"
#include "core/fetch/status/status_parser.hpp"

namespace quillmere {
namespace {

// The names the catalogue is checked against are exactly the ones dispatch reaches: a kind the checks
// let through always finds its reader, and one they refuse never would.
TEST(CatalogueReaders, NameExactlyTheKindsAndPagesThatDispatchReaches) {
    const Date now = *civilDate(2026, 10, 28, 15);
    const auto names = programReaders();
    ASSERT_FALSE(names.statusKinds.empty());
    ASSERT_FALSE(names.pageReaders.empty());
    for (const auto kind : names.statusKinds) {
        SCOPED_TRACE(std::string(kind));
        const auto result = StatusParser::parse(kind, "acme", "https://status.acme.test/", "", std::nullopt, now);
        EXPECT_TRUE(result.ok() || !result.error().description().starts_with("unknown status kind "));
    }
    for (const auto id : names.pageReaders) EXPECT_TRUE(PageReaders::read(id, "").has_value()) << id;

    Catalogue catalogue;
    catalogue.readers = {ReaderSpec{"paykit-news", "https://paykit.test/news", 3600, "entries"}};
    EXPECT_FALSE(PageReaders::read("paykit-news", "").has_value());
    EXPECT_EQ(unreadableSource(catalogue, names), (json::DecodeError{"readers[0].id", "No page reader \"paykit-news\"."}));
}

TEST(CatalogueReaders, TheBuiltInCatalogueNamesOnlyReadersThisProgramHas) {
    EXPECT_EQ(unreadableSource(Catalogue::bundled(), programReaders()), std::nullopt);
    EXPECT_EQ(&builtInCatalogue(), &Catalogue::bundled());
}

}  // namespace
}  // namespace quillmere
