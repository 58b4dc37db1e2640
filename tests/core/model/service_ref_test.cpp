#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/service_ref.hpp"

namespace quillmere {
namespace {

TEST(ServiceRef, ParsesAndNormalisesStringForms) {
    struct Case {
        const char* text;
        std::optional<ServiceRef> expected;
        const char* writtenBack;
    };
    const Case cases[] = {
        {"stripe", ServiceRef::vendor("stripe"), "stripe"},
        {"stripe/checkout", ServiceRef::product("stripe", "checkout"), "stripe/checkout"},
        {"technology:queue", ServiceRef::technology("queue"), "technology:queue"},
        {"stripe/", ServiceRef::vendor("stripe"), "stripe"},
        {"/stripe", ServiceRef::vendor("stripe"), "stripe"},
        {"stripe//checkout", ServiceRef::product("stripe", "checkout"), "stripe/checkout"},
        {"/stripe/checkout/", ServiceRef::product("stripe", "checkout"), "stripe/checkout"},
        {"technology:", ServiceRef::technology(""), "technology:"},
        {"technology:a/b", ServiceRef::technology("a/b"), "technology:a/b"},
        {"Technology:queue", ServiceRef::vendor("Technology:queue"), "Technology:queue"},
        {"", std::nullopt, ""},
        {"/", std::nullopt, ""},
        {"//", std::nullopt, ""},
        {"a/b/c", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ServiceRef::parse(c.text);
        EXPECT_EQ(parsed, c.expected);
        if (parsed) {
            EXPECT_EQ(parsed->description(), c.writtenBack);
        }
    }
}

TEST(ServiceRef, DecodingRefusesTextThatIsNoStringForm) {
    for (const char* text : {"", "/", "a/b/c"}) {
        const auto decoded = json::decode<ServiceRef>(json::Json(text));
        ASSERT_FALSE(decoded.ok()) << text;
        EXPECT_EQ(decoded.error().message, std::string("bad service ") + text);
    }
    EXPECT_FALSE(json::decode<ServiceRef>(json::Json(5)).ok());
    const auto decoded = json::decode<ServiceRef>(json::Json("/stripe/checkout/"));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(*decoded, ServiceRef::product("stripe", "checkout"));
    EXPECT_EQ(encodeValue(*decoded), json::Json("stripe/checkout"));
}

TEST(ServiceRef, StringFormsThatDoNotRoundTrip) {
    // Catalogue ids never contain "/" or begin with "technology:", or this would happen.
    EXPECT_EQ(ServiceRef::parse(ServiceRef::vendor("a/b").description()), ServiceRef::product("a", "b"));
    EXPECT_EQ(ServiceRef::parse(ServiceRef::vendor("technology:x").description()), ServiceRef::technology("x"));
}

TEST(ServiceRef, EqualityComparesCaseAndIds) {
    EXPECT_NE(ServiceRef::product("a", "b"), ServiceRef::vendor("a"));
    EXPECT_NE(ServiceRef::vendor("queue"), ServiceRef::technology("queue"));
    EXPECT_EQ(ServiceRef::product("a", "b"), ServiceRef::product("a", "b"));
    EXPECT_NE(ServiceRef::product("a", "b"), ServiceRef::product("a", "c"));
    EXPECT_NE(ServiceRef::vendor("Stripe"), ServiceRef::vendor("stripe"));

    std::unordered_set<ServiceRef> set{ServiceRef::vendor("a"), ServiceRef::product("a", "b"), ServiceRef::technology("a"),
                                       ServiceRef::vendor("a")};
    EXPECT_EQ(set.size(), 3u);
}

TEST(ServiceRef, OrdersByStringForm) {
    std::vector<ServiceRef> refs{ServiceRef::product("zeta", "api"), ServiceRef::technology("queue"),
                                 ServiceRef::vendor("stripe"), ServiceRef::product("a", "b"), ServiceRef::vendor("a")};
    std::sort(refs.begin(), refs.end());
    std::vector<std::string> order;
    for (const auto& ref : refs) order.push_back(ref.description());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a/b", "stripe", "technology:queue", "zeta/api"}));
    EXPECT_LT(ServiceRef::vendor("a"), ServiceRef::product("a", "b"));
    EXPECT_GT(ServiceRef::technology("queue"), ServiceRef::vendor("stripe"));
}

TEST(ServiceRef, VendorIdOfEachCase) {
    EXPECT_EQ(ServiceRef::product("stripe", "checkout").vendorID(), "stripe");
    EXPECT_EQ(ServiceRef::vendor("stripe").vendorID(), "stripe");
    EXPECT_EQ(ServiceRef::technology("queue").vendorID(), std::nullopt);
}

}  // namespace
}  // namespace quillmere
