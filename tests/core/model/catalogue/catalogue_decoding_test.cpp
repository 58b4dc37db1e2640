/*
 * Tests how `json::decode<Catalogue>` turns documents into catalogue values. `emptyDocument`
 * carries every required top-level key and none of the header fields. `minimalVendor` carries only
 * the keys a vendor needs, and `documentWithVendor` combines the two into a good base for edits.
 * Across the tests: a required key fails both when it is missing and when it is null, unknown keys
 * are ignored, and an optional list keeps absent, null and empty apart. Every field lands in its
 * typed member, a failure names the path of the bad field, and an SDK builds its releases feed
 * address from its repository.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/model/catalogue/catalogue.hpp"

namespace quillmere {
namespace {

using json::Json;

// Has no `schema`, `serial`, `minApp` or `published`, so every header field decodes as absent.
Json emptyDocument() {
    return Json{{"version", 3},         {"built", "2026-12-01"}, {"vendors", Json::array()},
                {"modelFamilies", Json::array()}, {"modelPattern", "claude-[a-z0-9-]+"},
                {"runtimes", Json::array()},      {"technologies", Json::array()}, {"readers", Json::array()}};
}

// Each key here is required. The table below shows that dropping `detect`, `status` or `category`
// makes decoding fail.
Json minimalVendor() {
    return Json{{"id", "paykit"},
                {"name", "PayKit"},
                {"category", "payments"},
                {"status", {{"kind", "statuspage"}, {"url", "https://status.paykit.test/api/v2/summary.json"}, {"poll", 300}}},
                {"detect", Json::object()}};
}

// Takes the vendor by const reference and appends a copy to a fresh empty document.
Json documentWithVendor(const Json& vendor) {
    auto document = emptyDocument();
    document["vendors"].push_back(vendor);
    return document;
}

// Without a serial the edition is 0, whatever the `version` says (3 here).
TEST(CatalogueDecoding, EmptyCatalogueHasEditionZero) {
    const auto decoded = json::decode<Catalogue>(emptyDocument());
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    EXPECT_EQ(decoded->version, 3);
    EXPECT_EQ(decoded->built, "2026-12-01");
    EXPECT_TRUE(decoded->vendors.empty());
    EXPECT_EQ(decoded->modelPattern, "claude-[a-z0-9-]+");
    EXPECT_EQ(decoded->schema, std::nullopt);
    EXPECT_EQ(decoded->serial, std::nullopt);
    EXPECT_EQ(decoded->minApp, std::nullopt);
    EXPECT_EQ(decoded->published, std::nullopt);
    EXPECT_EQ(decoded->edition(), 0);
}

// Null counts as missing for each of these keys, so both edits must fail.
TEST(CatalogueDecoding, EveryTopLevelKeyButTheHeaderIsRequired) {
    for (const char* key : {"version", "built", "vendors", "modelFamilies", "modelPattern", "runtimes",
                            "technologies", "readers"}) {
        auto missing = emptyDocument();
        missing.erase(key);
        EXPECT_FALSE(json::decode<Catalogue>(missing).ok()) << key << " missing";
        auto null = emptyDocument();
        null[key] = nullptr;
        EXPECT_FALSE(json::decode<Catalogue>(null).ok()) << key << " null";
    }
}

// The header fields are optional and decode to their values when they are present.
TEST(CatalogueDecoding, ReadsTheEditionHeader) {
    auto document = emptyDocument();
    document["schema"] = 1;
    document["serial"] = 42;
    document["minApp"] = "1.4.2";
    document["published"] = "2026-12-01T09:00:00Z";
    const auto decoded = json::decode<Catalogue>(document);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    EXPECT_EQ(decoded->schema, 1);
    EXPECT_EQ(decoded->serial, 42);
    EXPECT_EQ(decoded->minApp, "1.4.2");
    EXPECT_EQ(decoded->published, "2026-12-01T09:00:00Z");
}

// Each case edits a valid document; `decodes` says whether the result must still decode.
TEST(CatalogueDecoding, AcceptsOrRefusesEditedDocuments) {
    // `decodes` says whether the edited document must still decode.
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        bool decodes;
    };
    // Returns a reference into the document so that the edit lambdas change the vendor in place.
    const auto vendor = [](Json& document) -> Json& { return document["vendors"][0]; };
    // Notable rows: a poll of 300.0 is accepted because it is whole, while 300.5 and "300" are
    // refused. Detect lists must be arrays of strings. A runtime source may lack a url. Header
    // fields may be null but may not be text.
    const Case cases[] = {
        {"vendor with only required keys", [](Json&) {}, true},
        {"vendor without detect", [vendor](Json& d) { vendor(d).erase("detect"); }, false},
        {"vendor with null detect", [vendor](Json& d) { vendor(d)["detect"] = nullptr; }, false},
        {"vendor without status", [vendor](Json& d) { vendor(d).erase("status"); }, false},
        {"vendor without category", [vendor](Json& d) { vendor(d).erase("category"); }, false},
        {"status poll with a fraction", [vendor](Json& d) { vendor(d)["status"]["poll"] = 300.5; }, false},
        {"status poll as text", [vendor](Json& d) { vendor(d)["status"]["poll"] = "300"; }, false},
        {"status poll as a whole float", [vendor](Json& d) { vendor(d)["status"]["poll"] = 300.0; }, true},
        {"status without poll", [vendor](Json& d) { vendor(d)["status"].erase("poll"); }, false},
        {"unknown keys everywhere",
         [vendor](Json& d) {
             d["comment"] = "hello";
             vendor(d)["future"] = Json{{"x", 1}};
             vendor(d)["status"]["comment"] = 3;
             vendor(d)["detect"]["later"] = Json::array({"x"});
         },
         true},
        {"detect list holding a number", [vendor](Json& d) { vendor(d)["detect"]["hosts"] = Json::array({1}); }, false},
        {"detect list as text", [vendor](Json& d) { vendor(d)["detect"]["env"] = "PAYKIT_"; }, false},
        {"product with empty statusMatch",
         [vendor](Json& d) {
             vendor(d)["products"] = Json::array({Json{{"id", "checkout"}, {"name", "Checkout"}, {"statusMatch", Json::array()}, {"detect", Json::object()}}});
         },
         true},
        {"product without statusMatch",
         [vendor](Json& d) {
             vendor(d)["products"] = Json::array({Json{{"id", "checkout"}, {"name", "Checkout"}, {"detect", Json::object()}}});
         },
         false},
        {"product with null statusMatch",
         [vendor](Json& d) {
             vendor(d)["products"] = Json::array({Json{{"id", "checkout"}, {"name", "Checkout"}, {"statusMatch", nullptr}, {"detect", Json::object()}}});
         },
         false},
        {"product that is not an object", [vendor](Json& d) { vendor(d)["products"] = Json::array({"checkout"}); }, false},
        {"vendors as an object", [](Json& d) { d["vendors"] = Json::object(); }, false},
        {"changelog without url", [vendor](Json& d) { vendor(d)["changelog"] = Json{{"kind", "atom"}}; }, false},
        {"sdk without repo", [vendor](Json& d) { vendor(d)["sdks"] = Json::array({Json{{"eco", "npm"}, {"name", "paykit"}}}); }, false},
        {"model family without retirements",
         [](Json& d) { d["modelFamilies"] = Json::array({Json{{"prefix", "claude-"}, {"vendor", "anthropic"}}}); },
         false},
        {"runtime source without url",
         [](Json& d) { d["runtimes"] = Json::array({Json{{"id", "nodejs"}, {"name", "Node.js"}, {"source", {{"kind", "eol"}}}}}); },
         true},
        {"runtime without source", [](Json& d) { d["runtimes"] = Json::array({Json{{"id", "nodejs"}, {"name", "Node.js"}}}); }, false},
        {"technology without hostedBy",
         [](Json& d) { d["technologies"] = Json::array({Json{{"id", "queue"}, {"name", "Queue"}, {"detect", Json::object()}}}); },
         false},
        {"reader without gives",
         [](Json& d) { d["readers"] = Json::array({Json{{"id", "r"}, {"url", "https://r.test/"}, {"poll", 86400}}}); },
         false},
        {"serial as text", [](Json& d) { d["serial"] = "7"; }, false},
        {"null header fields",
         [](Json& d) {
             d["schema"] = nullptr;
             d["serial"] = nullptr;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row begins from a document holding one minimal vendor.
        auto document = documentWithVendor(minimalVendor());
        c.edit(document);
        const auto decoded = json::decode<Catalogue>(document);
        // On an unexpected refusal the decoder's description is printed to show why.
        EXPECT_EQ(decoded.ok(), c.decodes) << (decoded.ok() ? std::string("decoded") : decoded.error().description());
    }
}

// Vendor 0 leaves the optional lists out, vendor 1 gives them as empty arrays, and vendor 2 gives
// them as null. Absent and null both decode as nullopt, while empty arrays stay as empty vectors.
TEST(CatalogueDecoding, KeepsAbsentAndEmptyListsApart) {
    auto withLists = minimalVendor();
    withLists["statusMatch"] = Json::array();
    withLists["products"] = Json::array();
    withLists["sdks"] = Json::array();
    withLists["detect"] = Json{{"hosts", Json::array()}};
    auto document = documentWithVendor(minimalVendor());
    document["vendors"].push_back(withLists);
    // `withLists` began as a copy of the minimal vendor, so it is renamed once it is in the
    // document.
    document["vendors"][1]["id"] = "other";
    auto nulls = minimalVendor();
    nulls["id"] = "third";
    nulls["statusMatch"] = nullptr;
    nulls["products"] = nullptr;
    nulls["detect"] = Json{{"hosts", nullptr}};
    document["vendors"].push_back(nulls);

    const auto decoded = json::decode<Catalogue>(document);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    const auto& absent = decoded->vendors[0];
    EXPECT_EQ(absent.statusMatch, std::nullopt);
    EXPECT_EQ(absent.products, std::nullopt);
    EXPECT_EQ(absent.sdks, std::nullopt);
    EXPECT_EQ(absent.changelog, std::nullopt);
    EXPECT_EQ(absent.deprecations, std::nullopt);
    EXPECT_EQ(absent.note, std::nullopt);
    // A `detect` object with no keys equals a default Detect.
    EXPECT_EQ(absent.detect, Detect{});
    const auto& empty = decoded->vendors[1];
    EXPECT_EQ(empty.statusMatch, std::vector<std::string>{});
    EXPECT_EQ(empty.products, std::vector<Product>{});
    EXPECT_EQ(empty.sdks, std::vector<SDK>{});
    EXPECT_EQ(empty.detect.hosts, std::vector<std::string>{});
    // Inside `detect`, giving one list (`hosts`) leaves the others absent.
    EXPECT_EQ(empty.detect.env, std::nullopt);
    const auto& null = decoded->vendors[2];
    EXPECT_EQ(null.statusMatch, std::nullopt);
    EXPECT_EQ(null.products, std::nullopt);
    EXPECT_EQ(null.detect.hosts, std::nullopt);
}

// Fills every key the decoder reads, with a distinct value, so that a field wired to the wrong
// member would show up.
TEST(CatalogueDecoding, ReadsEveryField) {
    const auto text = R"json({
      "version": 9, "built": "b", "modelPattern": "x",
      "vendors": [{
        "id": "paykit", "name": "PayKit", "category": "payments", "note": "n",
        "status": {"kind": "statuspage", "url": "https://s.test/api/v2/summary.json", "history": "https://s.test/history.atom",
                   "products": "p", "poll": 300, "validators": "etag", "encoding": "utf-8"},
        "statusMatch": ["API"],
        "changelog": {"kind": "atom", "url": "https://c.test/feed", "poll": 7200},
        "deprecations": {"kind": "page", "url": "https://d.test/", "reader": "paykit-deprecations"},
        "sdks": [{"eco": "npm", "name": "paykit", "repo": "paykit/paykit-node"}],
        "detect": {"packages": ["paykit"], "swift": ["paykit-ios"], "pypi": ["paykit"], "hosts": ["api.paykit.test"],
                   "env": ["PAYKIT_"], "terraform": ["paykit_"], "commands": ["paykit deploy"],
                   "actions": ["paykit/"], "models": ["pk-"], "files": ["paykit.json"], "dirs": ["paykit/"],
                   "ext": ["pk"], "dns": {"ns": ["ns.paykit.test"], "cname": ["c"], "a": ["1.2.3.4"], "mx": ["m"], "spf": ["s"]}},
        "products": [{"id": "checkout", "name": "Checkout", "statusMatch": ["Checkout"],
                      "changelog": {"kind": "rss", "url": "https://c.test/checkout.rss"},
                      "sdks": [{"eco": "pypi", "name": "paykit-checkout", "repo": "paykit/checkout-py"}],
                      "detect": {"hosts": ["checkout.paykit.test"]}}]
      }],
      "modelFamilies": [{"prefix": "pk-", "vendor": "paykit", "retirements": "paykit-deprecations", "alsoVia": "cloud"}],
      "runtimes": [{"id": "nodejs", "name": "Node.js (LTS)",
                    "source": {"kind": "schedule", "url": "https://r.test/schedule.json", "field": "end", "reader": "r"},
                    "fallback": {"kind": "eol", "url": "https://eol.test/nodejs.json"}}],
      "technologies": [{"id": "queue", "name": "Queue", "hostedBy": ["paykit"], "detect": {"files": ["queue.yml"]}}],
      "readers": [{"id": "paykit-deprecations", "url": "https://d.test/", "poll": 86400, "gives": "retirements"}]
    })json";
    // Parses the raw text and decodes it in one step.
    const auto decoded = json::decodeText<Catalogue>(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description();
    const auto& vendor = decoded->vendors.at(0);
    // Positional order is kind, url, history, products, poll, validators, encoding.
    EXPECT_EQ(vendor.status, (StatusSource{"statuspage", "https://s.test/api/v2/summary.json", "https://s.test/history.atom",
                                           "p", 300, "etag", "utf-8"}));
    EXPECT_EQ(vendor.statusMatch, std::vector<std::string>{"API"});
    // Positional order is kind, url, reader, poll. This feed has no reader.
    EXPECT_EQ(vendor.changelog, (FeedSource{"atom", "https://c.test/feed", std::nullopt, 7200}));
    EXPECT_EQ(vendor.deprecations, (FeedSource{"page", "https://d.test/", "paykit-deprecations", std::nullopt}));
    EXPECT_EQ(vendor.sdks, (std::vector<SDK>{{"npm", "paykit", "paykit/paykit-node"}}));
    EXPECT_EQ(vendor.note, "n");
    // The document fills every detect list, so each signal kind must report patterns.
    for (const auto kind : allSignalKinds) {
        EXPECT_TRUE(vendor.detect.patterns(kind).has_value()) << rawValue(kind);
    }
    EXPECT_EQ(vendor.detect.patterns(SignalKind::commands), std::vector<std::string>{"paykit deploy"});
    EXPECT_EQ(vendor.detect.patterns(SignalKind::ext), std::vector<std::string>{"pk"});
    // Positional order is ns, cname, a, mx, spf.
    EXPECT_EQ(vendor.detect.dns, (DNSDetect{std::vector<std::string>{"ns.paykit.test"}, std::vector<std::string>{"c"},
                                            std::vector<std::string>{"1.2.3.4"}, std::vector<std::string>{"m"},
                                            std::vector<std::string>{"s"}}));
    const auto& product = vendor.products->at(0);
    EXPECT_EQ(product.statusMatch, std::vector<std::string>{"Checkout"});
    EXPECT_EQ(product.changelog->kind, "rss");
    EXPECT_EQ(product.sdks->at(0).repo, "paykit/checkout-py");
    EXPECT_EQ(product.detect.hosts, std::vector<std::string>{"checkout.paykit.test"});
    // Positional order is prefix, vendor, retirements, alsoVia.
    EXPECT_EQ(decoded->modelFamilies.at(0), (ModelFamily{"pk-", "paykit", "paykit-deprecations", "cloud"}));
    const auto& runtime = decoded->runtimes.at(0);
    EXPECT_EQ(runtime.name, "Node.js (LTS)");
    // Positional order is kind, url, field, reader.
    EXPECT_EQ(runtime.source, (Runtime::Source{"schedule", "https://r.test/schedule.json", "end", "r"}));
    EXPECT_EQ(runtime.fallback, (Runtime::Source{"eol", "https://eol.test/nodejs.json", std::nullopt, std::nullopt}));
    EXPECT_EQ(decoded->technologies.at(0).hostedBy, std::vector<std::string>{"paykit"});
    // Positional order is id, url, poll, gives.
    EXPECT_EQ(decoded->readers.at(0), (ReaderSpec{"paykit-deprecations", "https://d.test/", 86400, "retirements"}));
}

// A text poll on the first vendor must be blamed on `vendors[0].status.poll`, not on some outer
// key.
TEST(CatalogueDecoding, NamesWhereADocumentFailed) {
    auto document = documentWithVendor(minimalVendor());
    document["vendors"][0]["status"]["poll"] = "300";
    const auto decoded = json::decode<Catalogue>(document);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().path, "vendors[0].status.poll");
}

TEST(SDK, ReleasesFeedIsTheRepositoryAtomFeedOnTheCodeHost) {
    const SDK sdk{"npm", "paykit", "paykit/paykit-node"};
    EXPECT_EQ(sdk.releasesFeed(), "https://github.com/paykit/paykit-node/releases.atom");
    EXPECT_EQ(sdk.releasesFeed("code.example.test"), "https://code.example.test/paykit/paykit-node/releases.atom");
}

}  // namespace
}  // namespace quillmere
