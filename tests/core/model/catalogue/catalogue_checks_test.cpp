#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/catalogue_checks.hpp"

namespace quillmere {
namespace {

using json::Json;

Json validDocument() {
    return json::parse(R"json({
      "version": 1, "built": "b", "modelPattern": "\\b(claude-[a-z0-9.-]+)\\b",
      "vendors": [
        {"id": "stripe", "name": "Stripe", "category": "payments", "detect": {},
         "status": {"kind": "statuspage", "url": "https://s.test/", "poll": 300},
         "products": [{"id": "checkout", "name": "Checkout", "statusMatch": [], "detect": {}}]},
        {"id": "stripe", "name": "Stripe again", "category": "payments", "detect": {},
         "status": {"kind": "statuspage", "url": "https://s.test/", "poll": 300},
         "products": [{"id": "checkout", "name": "Checkout", "statusMatch": [], "detect": {}},
                      {"id": "checkout", "name": "Checkout", "statusMatch": [], "detect": {}}]}
      ],
      "modelFamilies": [],
      "runtimes": [{"id": "nodejs", "name": "Node.js", "source": {"kind": "eol"}},
                   {"id": "python", "name": "Python", "source": {"kind": "eol"}}],
      "technologies": [{"id": "queue", "name": "Queue", "hostedBy": [], "detect": {}},
                       {"id": "queue", "name": "Queue", "hostedBy": [], "detect": {}},
                       {"id": "", "name": "Unnamed", "hostedBy": [], "detect": {}}],
      "readers": []
    })json").value();
}

TEST(CatalogueChecks, AllowRepeatedVendorProductAndTechnologyIDs) {
    const auto decoded = json::decode<Catalogue>(validDocument());
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    EXPECT_EQ(catalogueProblem(*decoded), std::nullopt);
}

TEST(CatalogueChecks, RefuseIDsThatWouldNotReadBackAsTheSameService) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"vendor id with a slash", [](Json& d) { d["vendors"][1]["id"] = "stripe/eu"; }, "vendors[1].id",
         "Vendor id \"stripe/eu\" contains \"/\"."},
        {"vendor id with the technology prefix", [](Json& d) { d["vendors"][0]["id"] = "technology:queue"; },
         "vendors[0].id", "Vendor id \"technology:queue\" begins with \"technology:\"."},
        {"empty vendor id", [](Json& d) { d["vendors"][0]["id"] = ""; }, "vendors[0].id", "Vendor id is empty."},
        {"product id with a slash", [](Json& d) { d["vendors"][1]["products"][1]["id"] = "a/b"; },
         "vendors[1].products[1].id", "Product id \"a/b\" contains \"/\"."},
        {"empty product id", [](Json& d) { d["vendors"][0]["products"][0]["id"] = ""; }, "vendors[0].products[0].id",
         "Product id is empty."},
        {"technology id with a slash", [](Json& d) { d["technologies"][1]["id"] = "queue/fifo"; }, "technologies[1].id",
         "Technology id \"queue/fifo\" contains \"/\"."},
        {"model pattern that does not compile", [](Json& d) { d["modelPattern"] = "claude-(["; }, "modelPattern",
         nullptr},
        {"repeated runtime id", [](Json& d) { d["runtimes"].push_back(d["runtimes"][0]); }, "runtimes[2].id",
         "Runtime id \"nodejs\" repeats."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = validDocument();
        c.edit(document);
        const auto decoded = json::decode<Catalogue>(document);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().path, c.path);
        if (c.message) {
            EXPECT_EQ(decoded.error().message, c.message);
        } else {
            EXPECT_TRUE(decoded.error().message.starts_with("modelPattern does not compile: ")) << decoded.error().message;
        }
    }
}

TEST(CatalogueChecks, VendorIDsMerelyMentioningTechnologyPass) {
    auto document = validDocument();
    document["vendors"][0]["id"] = "Technology:queue";
    document["vendors"][1]["id"] = "my-technology:x";
    EXPECT_TRUE(json::decode<Catalogue>(document).ok());
}

}  // namespace
}  // namespace quillmere
