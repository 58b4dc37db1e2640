/*
 * Checks two assembly steps. resolveVersions fills each PackageUse's resolved version from a map
 * keyed "ecosystem:name". withoutCoveredVendors removes a vendor reference whenever a product of
 * the same vendor is in the list, keeping the order of everything else.
 */
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/detection/report_assembly.hpp"

namespace quillmere {
namespace {

TEST(ResolveVersions, TriesTheLowercasedNameFirstThenTheNameAsWritten) {
    std::vector<PackageUse> packages = {
        {"swift", "PayKit", std::nullopt, std::nullopt, "Package.swift"},
        {"npm", "MixedCase", "^1.0.0", std::nullopt, "package.json"},
        {"npm", "pinned", "1.0.0", "1.0.0", "package.json"},
        {"npm", "missing", "^2.0.0", std::nullopt, "package.json"},
        {"pypi", "PayKit", std::nullopt, std::nullopt, "requirements.txt"},
    };
    const std::unordered_map<std::string, std::string> locked = {
        {"swift:paykit", "4.2.0"},
        {"swift:PayKit", "9.9.9"},
        {"npm:MixedCase", "1.3.0"},
        {"npm:pinned", "2.0.0"},
    };
    resolveVersions(packages, locked);
    // swift:paykit is tried before swift:PayKit, so 4.2.0 wins over 9.9.9.
    EXPECT_EQ(packages[0].resolved, "4.2.0");
    // No npm:mixedcase key exists, so the name as written, npm:MixedCase, supplies 1.3.0.
    EXPECT_EQ(packages[1].resolved, "1.3.0");
    EXPECT_EQ(packages[2].resolved, "1.0.0");  // a version a reader set is kept
    // No key names this package in either form, so it stays empty.
    EXPECT_EQ(packages[3].resolved, std::nullopt);
    EXPECT_EQ(packages[4].resolved, std::nullopt);  // the ecosystem is part of the key
}

TEST(WithoutCoveredVendors, DropsAVendorWhenOneOfItsProductsWasFound) {
    const auto vendor = ServiceRef::vendor;
    const auto product = ServiceRef::product;
    struct Case {
        const char* name;
        std::vector<ServiceRef> services;
        std::vector<ServiceRef> expected;
    };
    // A vendor is dropped whichever side of its product it stands on, and a technology with the
    // vendor's id is not a product of it.
    const Case cases[] = {
        {"product found after its vendor",
         {vendor("cloud"), vendor("mail"), product("cloud", "db")},
         {vendor("mail"), product("cloud", "db")}},
        {"product found before its vendor",
         {product("cloud", "db"), vendor("cloud")},
         {product("cloud", "db")}},
        {"vendor alone stays", {vendor("cloud"), product("other", "x")}, {vendor("cloud"), product("other", "x")}},
        {"a technology of the same id does not count",
         {vendor("cloud"), ServiceRef::technology("cloud")},
         {vendor("cloud"), ServiceRef::technology("cloud")}},
        {"two products keep both", {product("cloud", "a"), vendor("cloud"), product("cloud", "b")},
         {product("cloud", "a"), product("cloud", "b")}},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutCoveredVendors(c.services), c.expected) << c.name;
}

}  // namespace
}  // namespace quillmere
