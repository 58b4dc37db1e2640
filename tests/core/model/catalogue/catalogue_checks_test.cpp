/*
 * Tests the catalogue's two validity checks. `validDocument` decodes cleanly even though it
 * repeats vendor, product and technology ids and has an empty technology id, and
 * `catalogueProblem` must find nothing in it. Each `EditCase` edits a fresh copy of a good
 * document, and the test compares the refusal with the expected path and message. Id and pattern
 * refusals come from `json::decode` itself. Reader refusals come from `unreadableSource`, which
 * runs on a catalogue that has already decoded and checks every named status kind and page reader
 * against `knownReaders`.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/catalogue/catalogue_checks.hpp"

namespace quillmere {
namespace {

using json::Json;

// An edit of a catalogue document and the refusal it leads to.
struct EditCase {
    // Label shown by SCOPED_TRACE so a failing row can be found among the others.
    const char* name;
    // Mutates the parsed document in place before it is decoded.
    std::function<void(Json&)> edit;
    // Dotted path with bracketed indexes where the refusal must be reported, in the form
    // `vendors[1].products[1].id`.
    const char* path;
    // Exact expected message, or null when only its fixed prefix can be pinned down.
    const char* message;
};

// Vendors 0 and 1 share an id, vendor 1 repeats a product id, and technologies 0 and 1 share an
// id, while the two runtime ids differ, so a single edit below is enough to trip each rule.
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

// Repeated vendor, product and technology ids, and an empty technology id, are all accepted,
// unlike the runtime ids checked further down.
TEST(CatalogueChecks, AllowRepeatedVendorProductAndTechnologyIDs) {
    const auto decoded = json::decode<Catalogue>(validDocument());
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    // A null optional means no problem was found.
    EXPECT_EQ(catalogueProblem(*decoded), std::nullopt);
}

// Each refused id is one that cannot be read back as the same service: it holds a slash, starts
// with the technology prefix, or is empty.
TEST(CatalogueChecks, RefuseIDsThatWouldNotReadBackAsTheSameService) {
    const EditCase cases[] = {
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
    // Every row starts from an untouched document, so edits never build on each other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = validDocument();
        c.edit(document);
        const auto decoded = json::decode<Catalogue>(document);
        // These refusals happen inside decoding, so no catalogue is produced at all.
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().path, c.path);
        // A non-compiling pattern is reported with the fixed prefix followed by text that the test
        // does not fix, so only the prefix is compared.
        if (c.message) {
            EXPECT_EQ(decoded.error().message, c.message);
        } else {
            EXPECT_TRUE(decoded.error().message.starts_with("modelPattern does not compile: ")) << decoded.error().message;
        }
    }
}

// A catalogue that names a reader in every place one can be named, each of them known.
Json documentNamingReaders() {
    // Each place that can name a reader does so: vendor changelog and deprecations, product
    // changelog, model family retirements, runtime source and fallback, and the readers list.
    // Every name used here is among `knownReaders`.
    return json::parse(R"json({
      "version": 1, "built": "b", "modelPattern": "x",
      "vendors": [
        {"id": "paykit", "name": "PayKit", "category": "payments", "detect": {},
         "status": {"kind": "statuspage", "url": "https://status.paykit.test/api/v2/summary.json", "poll": 300},
         "changelog": {"kind": "page", "url": "https://paykit.test/changelog", "reader": "paykit-changelog"},
         "deprecations": {"kind": "rss", "url": "https://paykit.test/deprecations.rss"},
         "products": [{"id": "checkout", "name": "Checkout", "statusMatch": [], "detect": {},
                       "changelog": {"kind": "atom", "url": "https://paykit.test/checkout.atom"}}]},
        {"id": "modelco", "name": "ModelCo", "category": "ai", "detect": {},
         "status": {"kind": "rss", "url": "https://status.modelco.test/history.rss", "poll": 300},
         "deprecations": {"kind": "page", "url": "https://modelco.test/deprecations", "reader": "modelco-retirements"}}
      ],
      "modelFamilies": [{"prefix": "mc-", "vendor": "modelco", "retirements": "modelco-retirements"}],
      "runtimes": [{"id": "nodejs", "name": "Node.js", "source": {"kind": "schedule", "url": "https://n.test/s.json"},
                    "fallback": {"kind": "endoflife", "url": "https://e.test/nodejs.json", "field": "eol",
                                 "reader": "paykit-changelog"}}],
      "technologies": [],
      "readers": [{"id": "paykit-changelog", "url": "https://paykit.test/changelog", "poll": 3600, "gives": "entries"},
                  {"id": "modelco-retirements", "url": "https://modelco.test/deprecations", "poll": 3600,
                   "gives": "retirements"}]
    })json").value();
}

// The first list holds the status kinds that can be read, matched against `status.kind`. The
// second holds the page reader names, matched against `reader` fields, `retirements` and reader
// ids.
const ReaderNames knownReaders{{"statuspage", "rss"}, {"paykit-changelog", "modelco-retirements"}};

// The unedited document must leave no source unreadable.
TEST(CatalogueChecks, EverySourceWithAKnownReaderPasses) {
    const auto decoded = json::decode<Catalogue>(documentNamingReaders());
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    EXPECT_EQ(unreadableSource(*decoded, knownReaders), std::nullopt);
}

// Each row swaps one known name for an unknown one, and the check must report that exact place.
// The row that changes the case of a status kind shows that the match is case-sensitive.
TEST(CatalogueChecks, RefuseAStatusKindOrPageReaderThatNoReaderHandles) {
    const EditCase cases[] = {
        {"unknown status kind", [](Json& d) { d["vendors"][1]["status"]["kind"] = "apple-json"; },
         "vendors[1].status.kind", "No status reader for kind \"apple-json\"."},
        {"status kind in another case", [](Json& d) { d["vendors"][0]["status"]["kind"] = "Statuspage"; },
         "vendors[0].status.kind", "No status reader for kind \"Statuspage\"."},
        {"changelog page reader", [](Json& d) { d["vendors"][0]["changelog"]["reader"] = "paykit-news"; },
         "vendors[0].changelog.reader", "No page reader \"paykit-news\"."},
        {"deprecations page reader", [](Json& d) { d["vendors"][1]["deprecations"]["reader"] = "gone"; },
         "vendors[1].deprecations.reader", "No page reader \"gone\"."},
        {"product changelog page reader",
         [](Json& d) {
             // Replaces the product's atom feed with a page source, so that its reader name comes
             // under the check.
             d["vendors"][0]["products"][0]["changelog"] = {
                 {"kind", "page"}, {"url", "https://paykit.test/c"}, {"reader", "checkout-news"}};
         },
         "vendors[0].products[0].changelog.reader", "No page reader \"checkout-news\"."},
        {"model family retirements", [](Json& d) { d["modelFamilies"][0]["retirements"] = "modelco-models"; },
         "modelFamilies[0].retirements", "No page reader \"modelco-models\"."},
        {"runtime fallback reader", [](Json& d) { d["runtimes"][0]["fallback"]["reader"] = "node-notes"; },
         "runtimes[0].fallback.reader", "No page reader \"node-notes\"."},
        {"runtime source reader", [](Json& d) { d["runtimes"][0]["source"]["reader"] = "node-schedule"; },
         "runtimes[0].source.reader", "No page reader \"node-schedule\"."},
        {"reader entry", [](Json& d) { d["readers"][1]["id"] = "modelco-models"; }, "readers[1].id",
         "No page reader \"modelco-models\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = documentNamingReaders();
        c.edit(document);
        const auto decoded = json::decode<Catalogue>(document);
        // The unknown names are still well-formed, so decoding succeeds and only the separate
        // reader check objects.
        ASSERT_TRUE(decoded.ok()) << decoded.error().description();
        // Path and message are compared together as a whole DecodeError.
        EXPECT_EQ(unreadableSource(*decoded, knownReaders), (json::DecodeError{c.path, c.message}));
    }
}

// A `reader` field is checked only when the source kind is `page`, so on an rss source an unknown
// name passes.
TEST(CatalogueChecks, AReaderNameOnAFeedSourceIsNotAPageReader) {
    auto document = documentNamingReaders();
    document["vendors"][1]["deprecations"]["kind"] = "rss";
    document["vendors"][1]["deprecations"]["reader"] = "not-a-page-reader";
    const auto decoded = json::decode<Catalogue>(document);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    EXPECT_EQ(unreadableSource(*decoded, knownReaders), std::nullopt);
}

// The technology prefix is refused only when it is lowercase and at the very start of the id, so
// these two ids decode.
TEST(CatalogueChecks, VendorIDsMerelyMentioningTechnologyPass) {
    auto document = validDocument();
    document["vendors"][0]["id"] = "Technology:queue";
    document["vendors"][1]["id"] = "my-technology:x";
    EXPECT_TRUE(json::decode<Catalogue>(document).ok());
}

}  // namespace
}  // namespace quillmere
