/*
 * Tests the catalogue's lookups. `vendor`, `technology` and `reader` return the first entry whose
 * id matches exactly, or null when none does. `name` turns a ServiceRef into display text and
 * falls back to the raw ids wherever the catalogue has no entry. `edition` is the serial, or 0
 * when there is none.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue.hpp"

namespace quillmere {
namespace {

// Only the id and name are set, and every other field keeps its default.
Vendor vendorNamed(std::string id, std::string name) {
    Vendor vendor;
    vendor.id = std::move(id);
    vendor.name = std::move(name);
    return vendor;
}

Product productNamed(std::string id, std::string name) {
    Product product;
    product.id = std::move(id);
    product.name = std::move(name);
    return product;
}

class CatalogueLookups : public ::testing::Test {
protected:
    // Vendor, product, technology and reader ids are repeated, so every lookup must show that the
    // first entry wins.
    CatalogueLookups() {
        auto stripe = vendorNamed("stripe", "Stripe");
        stripe.products = std::vector<Product>{productNamed("checkout", "Checkout"), productNamed("checkout", "Later Checkout")};
        catalogue.vendors = {stripe, vendorNamed("mailer", "Mailer"), vendorNamed("stripe", "Second Stripe"),
                             vendorNamed("bare", "Bare")};
        catalogue.technologies = {Technology{"queue", "Queue", {}, {}}, Technology{"queue", "Second Queue", {}, {}}};
        catalogue.readers = {ReaderSpec{"notes", "https://notes.test/", 86400, "entries"},
                             ReaderSpec{"notes", "https://other.test/", 60, "entries"}};
    }
    Catalogue catalogue;
};

TEST_F(CatalogueLookups, FindTheFirstEntryWithTheExactID) {
    ASSERT_NE(catalogue.vendor("stripe"), nullptr);
    EXPECT_EQ(catalogue.vendor("stripe")->name, "Stripe");
    EXPECT_EQ(catalogue.vendor("mailer")->name, "Mailer");
    // Matching is exact, so differences in case, a prefix, or an empty id all miss.
    EXPECT_EQ(catalogue.vendor("Stripe"), nullptr);
    EXPECT_EQ(catalogue.vendor("strip"), nullptr);
    EXPECT_EQ(catalogue.vendor(""), nullptr);
    ASSERT_NE(catalogue.technology("queue"), nullptr);
    EXPECT_EQ(catalogue.technology("queue")->name, "Queue");
    EXPECT_EQ(catalogue.technology("QUEUE"), nullptr);
    ASSERT_NE(catalogue.reader("notes"), nullptr);
    EXPECT_EQ(catalogue.reader("notes")->url, "https://notes.test/");
    EXPECT_EQ(catalogue.reader("other"), nullptr);
}

TEST_F(CatalogueLookups, NamesReferencesFallingBackToIDs) {
    struct Case {
        ServiceRef ref;
        const char* name;
    };
    // A product name is shown as "vendor name · product name". An unknown product under a known
    // vendor keeps its own id. An unknown vendor gives "vendor/product" with neither part named.
    const Case cases[] = {
        {ServiceRef::vendor("stripe"), "Stripe"},
        {ServiceRef::vendor("nobody"), "nobody"},
        {ServiceRef::vendor("STRIPE"), "STRIPE"},
        {ServiceRef::technology("queue"), "Queue"},
        {ServiceRef::technology("cache"), "cache"},
        {ServiceRef::product("stripe", "checkout"), "Stripe \u00B7 Checkout"},
        {ServiceRef::product("stripe", "billing"), "Stripe \u00B7 billing"},
        {ServiceRef::product("bare", "checkout"), "Bare \u00B7 checkout"},
        {ServiceRef::product("nobody", "thing"), "nobody/thing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue.name(c.ref), c.name) << c.ref.description();
    }
}

// Without a products list, or with an empty one, the product part falls back to its id.
TEST_F(CatalogueLookups, ProductNameWithoutAProductsListIsTheProductID) {
    catalogue.vendors[0].products.reset();
    EXPECT_EQ(catalogue.name(ServiceRef::product("stripe", "checkout")), "Stripe \u00B7 checkout");
    catalogue.vendors[0].products = std::vector<Product>{};
    EXPECT_EQ(catalogue.name(ServiceRef::product("stripe", "checkout")), "Stripe \u00B7 checkout");
}

// A serial of 0 gives an edition of 0, the same as no serial.
TEST(CatalogueEdition, IsTheSerialOrZero) {
    Catalogue catalogue;
    EXPECT_EQ(catalogue.edition(), 0);
    catalogue.serial = 7;
    EXPECT_EQ(catalogue.edition(), 7);
    catalogue.serial = 0;
    EXPECT_EQ(catalogue.edition(), 0);
}

}  // namespace
}  // namespace quillmere
