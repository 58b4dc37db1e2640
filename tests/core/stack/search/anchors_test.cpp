#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/search/anchors.hpp"

namespace quillmere {
namespace {

using Terms = std::vector<std::string>;

SDK sdkNamed(std::string name) { return SDK{"npm", std::move(name), "maker/" + name}; }

Vendor vendorWith(std::string id, Detect detect, std::optional<std::vector<SDK>> sdks = std::nullopt,
                  std::optional<std::vector<Product>> products = std::nullopt) {
    Vendor vendor;
    vendor.id = std::move(id);
    vendor.name = vendor.id;
    vendor.detect = std::move(detect);
    vendor.sdks = std::move(sdks);
    vendor.products = std::move(products);
    return vendor;
}

// A payments vendor with a messaging product, and a second vendor whose terms must never leak in.
Catalogue catalogue() {
    Detect payments;
    payments.packages = Terms{"paymo", "@paymo/node", "pay"};
    payments.hosts = Terms{"api.paymo.com", "paymo"};
    payments.env = Terms{"PAYMO_SECRET_KEY"};
    payments.commands = Terms{"paymo-cli"};
    payments.swift = Terms{"PaymoKit"};
    payments.pypi = Terms{"paymo-python"};

    Product messaging;
    messaging.id = "messaging";
    messaging.name = "Messaging";
    messaging.detect.packages = Terms{"@paymo/messaging"};
    messaging.detect.models = Terms{"paymo-chat-1"};
    messaging.detect.files = Terms{"messaging.yml"};
    messaging.sdks = std::vector<SDK>{sdkNamed("paymo-messaging-sdk")};

    Product empty;
    empty.id = "ledger";
    empty.name = "Ledger";

    Catalogue result;
    result.vendors.push_back(vendorWith("paymo", payments, std::vector<SDK>{sdkNamed("paymo-ruby"), sdkNamed("pm"),
                                                                            sdkNamed("\u00e9t\u00e9")},
                                        std::vector<Product>{messaging, empty}));
    Detect other;
    other.packages = Terms{"othervendor"};
    result.vendors.push_back(vendorWith("other", other));
    result.vendors.push_back(vendorWith("bare", Detect{}));
    Technology queue;
    queue.id = "queue";
    queue.name = "Queue";
    queue.detect.packages = Terms{"queue-lib"};
    result.technologies.push_back(queue);
    return result;
}

const Terms vendorTerms{"@paymo/node", "PaymoKit", "api.paymo.com", "paymo", "paymo-python", "paymo-ruby"};

TEST(Anchors, VendorTermsComeFromCodeListsAndSdkNamesSortedOnceWithoutShortOnes) {
    // "pay" and "pm" are too short; "été" is three characters in five bytes; environment, command and
    // file patterns are not anchors; "paymo" appears in two lists but once in the answer.
    EXPECT_EQ(Anchors::forService(ServiceRef::vendor("paymo"), catalogue()), vendorTerms);
}

TEST(Anchors, ProductAddsItsOwnTermsToItsVendorsButNotItsSdks) {
    Terms expected = vendorTerms;
    expected.insert(expected.end(), {"@paymo/messaging", "paymo-chat-1"});
    std::sort(expected.begin(), expected.end());
    const auto terms = Anchors::forService(ServiceRef::product("paymo", "messaging"), catalogue());
    EXPECT_EQ(terms, expected);
    EXPECT_TRUE(std::find(terms.begin(), terms.end(), "paymo-messaging-sdk") == terms.end());
}

TEST(Anchors, ProductWithoutOwnTermsOrUnknownToTheVendorGivesTheVendors) {
    EXPECT_EQ(Anchors::forService(ServiceRef::product("paymo", "ledger"), catalogue()), vendorTerms);
    EXPECT_EQ(Anchors::forService(ServiceRef::product("paymo", "unknown"), catalogue()), vendorTerms);
}

TEST(Anchors, ServicesWithoutAnchors) {
    const auto book = catalogue();
    EXPECT_EQ(Anchors::forService(ServiceRef::technology("queue"), book), Terms{});
    EXPECT_EQ(Anchors::forService(ServiceRef::vendor("missing"), book), Terms{});
    EXPECT_EQ(Anchors::forService(ServiceRef::product("missing", "messaging"), book), Terms{});
    EXPECT_EQ(Anchors::forService(ServiceRef::vendor("bare"), book), Terms{});
}

}  // namespace
}  // namespace quillmere
