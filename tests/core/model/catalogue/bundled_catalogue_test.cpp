/*
 * Tests how the built-in vendor catalogue is loaded and checked. A copy installed on disk takes
 * precedence over embedded text. A missing, unreadable, undecodable or rule-breaking catalogue
 * ends the process with a message naming Vendors.json. A fixture gives each loading test its own
 * temporary folder, where write places a Vendors.json file. The remaining tests inspect the
 * bundled catalogue itself: the ids other parts look up, the readers its page sources name, and
 * what its rule book and model pattern match in typical app values.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/model/catalogue/bundled_catalogue.hpp"
#include "core/model/catalogue/rule_book.hpp"
#include "core/model/text/regex.hpp"
#include "core/resources/embedded.hpp"

namespace quillmere {
namespace {

// Builds the smallest catalogue the loader accepts, with every list empty and a one-character
// model pattern; the built field carries the given label so a test can tell which copy was loaded.
std::string minimalCatalogue(const std::string& built) {
    return R"({"version": 1, "built": ")" + built +
           R"(", "vendors": [], "modelFamilies": [], "modelPattern": "x", "runtimes": [], "technologies": [], "readers": []})";
}

class BuiltInCatalogueLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the current test name, so separate tests and
        // concurrent test processes never share or delete each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("quillmere-catalogue-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    // Removes the folder with everything in it, including the directory that one test creates in
    // place of the file.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Always writes to the same Vendors.json, replacing any earlier contents; binary mode keeps
    // the bytes exactly as given.
    std::filesystem::path write(const std::string& bytes) {
        const auto path = folder / "Vendors.json";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder;
};

TEST_F(BuiltInCatalogueLoading, TheInstalledCopyWinsOverTheEmbeddedOne) {
    const auto installed = write(minimalCatalogue("installed"));
    const auto embedded = minimalCatalogue("embedded");
    EXPECT_EQ(loadBuiltInCatalogue(installed, embedded).built, "installed");
}

TEST_F(BuiltInCatalogueLoading, WithoutAnInstalledCopyTheEmbeddedOneIsUsed) {
    const auto embedded = minimalCatalogue("embedded");
    // A path with no file behind it and an empty path both fall back to the embedded text.
    EXPECT_EQ(loadBuiltInCatalogue(folder / "Vendors.json", embedded).built, "embedded");
    EXPECT_EQ(loadBuiltInCatalogue({}, embedded).built, "embedded");
}

TEST_F(BuiltInCatalogueLoading, StopsWhenNeitherCopyExists) {
    // With no installed file and no embedded text, the loader dies instead of returning an empty
    // catalogue.
    EXPECT_DEATH(loadBuiltInCatalogue(folder / "Vendors.json", std::nullopt),
                 "Vendors\\.json is missing from the bundle");
}

TEST_F(BuiltInCatalogueLoading, StopsWhenTheInstalledCopyCannotBeRead) {
    const auto unreadable = folder / "Vendors.json";
    // A directory sits at the file's path, so the path exists but cannot be read as a file; the
    // loader dies as if the file were missing and does not fall back to the embedded copy it was
    // given.
    std::filesystem::create_directory(unreadable);
    EXPECT_DEATH(loadBuiltInCatalogue(unreadable, minimalCatalogue("embedded")),
                 "Fatal error: Vendors\\.json is missing from the bundle");
}

TEST_F(BuiltInCatalogueLoading, StopsWhenACopyDoesNotDecode) {
    // Decode failures carry the decoder's own message; here the missing key reported is built,
    // even though other keys are absent too.
    EXPECT_DEATH(loadBuiltInCatalogue({}, std::string_view(R"({"version": 1})")),
                 "Vendors\\.json didn't decode: No value associated with key \"built\"\\.");
    // A string where an Int is expected is reported with the key path in parentheses.
    const auto installed = write(R"({"version": "one"})");
    EXPECT_DEATH(loadBuiltInCatalogue(installed, minimalCatalogue("embedded")),
                 "Vendors\\.json didn't decode: Expected to decode Int but found a string instead\\. \\(at version\\)");
    // For text that isn't JSON, only the common prefix is checked, so the parser's wording is not
    // pinned.
    EXPECT_DEATH(loadBuiltInCatalogue({}, std::string_view("not json")), "Vendors\\.json didn't decode: ");
}

TEST_F(BuiltInCatalogueLoading, StopsWhenTheCatalogueBreaksItsRules) {
    auto document = minimalCatalogue("embedded");
    const std::string noRuntimes = R"("runtimes": [])";
    // Swaps the empty runtime list for two runtimes sharing the id nodejs; the text is
    // well-formed, but the duplicate check fails at the second entry, index 1.
    document.replace(document.find(noRuntimes), noRuntimes.size(),
                     R"("runtimes": [{"id": "nodejs", "name": "Node.js", "source": {"kind": "eol"}},
                                     {"id": "nodejs", "name": "Node", "source": {"kind": "eol"}}])");
    EXPECT_DEATH(loadBuiltInCatalogue({}, document),
                 "Vendors\\.json didn't decode: Runtime id \"nodejs\" repeats\\. \\(at runtimes\\[1\\]\\.id\\)");
}

TEST_F(BuiltInCatalogueLoading, StopsWhenASourceHasNoReader) {
    auto document = minimalCatalogue("embedded");
    const std::string noReaders = R"("readers": [])";
    document.replace(document.find(noReaders), noReaders.size(),
                     R"("readers": [{"id": "paykit-news", "url": "https://paykit.test/news", "poll": 3600, "gives": "entries"}])");
    const auto builtIn = loadBuiltInCatalogue({}, document);

    // requireReadable hands back the very catalogue it was given when the catalogue's reader id
    // appears among the given names, so the call can be chained.
    EXPECT_EQ(&requireReadable(builtIn, ReaderNames{{}, {"paykit-news"}}), &builtIn);
    // When the reader id is in neither list, the failure points at the first reader,
    // readers[0].id.
    EXPECT_DEATH(requireReadable(builtIn, ReaderNames{{"statuspage"}, {"paykit-changelog"}}),
                 "Vendors\\.json didn't decode: No page reader \"paykit-news\"\\. \\(at readers\\[0\\]\\.id\\)");
}

TEST(InstalledCataloguePath, SitsInTheSharedDataFolderBesideTheProgram) {
    // Only the last three path components are checked, so the leading folders may vary with where
    // the program is placed.
    const auto path = installedCataloguePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.filename(), "Vendors.json");
    EXPECT_EQ(path.parent_path().filename(), "quillmere");
    EXPECT_EQ(path.parent_path().parent_path().filename(), "share");
}

// The file that ships with the library holds every id other parts of the program look for.
TEST(BundledCatalogue, HoldsEveryRecognisedID) {
    // The catalogue file must be embedded in the library; bundled returns one shared instance,
    // which is checked by comparing addresses across two calls.
    ASSERT_TRUE(resources::embedded(builtInCatalogueFile).has_value());
    const auto& catalogue = Catalogue::bundled();
    EXPECT_EQ(&catalogue, &Catalogue::bundled());
    for (const char* id : {"apple-developer", "stripe", "github", "anthropic", "openai", "gemini-api", "google-cloud",
                           "vercel"}) {
        EXPECT_NE(catalogue.vendor(id), nullptr) << id;
    }
    // The display name joins the vendor and product names with a middle dot.
    EXPECT_EQ(catalogue.name(ServiceRef::product("github", "github-actions")), "GitHub \u00B7 GitHub Actions");
    for (const char* id : {"anthropic-deprecations", "vertex-model-versions", "openai-deprecations",
                           "stripe-api-changelog", "firebase-releases", "gemini-api-changelog",
                           "apple-upcoming-requirements"}) {
        EXPECT_NE(catalogue.reader(id), nullptr) << id;
    }
    bool hasNode = false;
    bool hasPython = false;
    for (const auto& runtime : catalogue.runtimes) {
        if (runtime.id == "nodejs") {
            hasNode = true;
            ASSERT_TRUE(runtime.source.url.has_value());
            // The Node.js runtime's source must carry a url ending in schedule.json.
            EXPECT_TRUE(runtime.source.url->ends_with("schedule.json")) << *runtime.source.url;
        }
        hasPython = hasPython || runtime.id == "python";
    }
    EXPECT_TRUE(hasNode);
    EXPECT_TRUE(hasPython);
    for (const char* prefix : {"claude-", "gpt-", "gemini-"}) {
        // Each expected model prefix must have a family, and that family must point at a known
        // vendor and a known retirements reader.
        const auto family = std::find_if(catalogue.modelFamilies.begin(), catalogue.modelFamilies.end(),
                                         [&](const ModelFamily& f) { return f.prefix == prefix; });
        ASSERT_NE(family, catalogue.modelFamilies.end()) << prefix;
        EXPECT_NE(catalogue.vendor(family->vendor), nullptr) << prefix;
        EXPECT_NE(catalogue.reader(family->retirements), nullptr) << prefix;
    }
}

// Every page source names a reader the catalogue has, so none is mistaken for a feed.
TEST(BundledCatalogue, PageSourcesNameKnownReaders) {
    const auto& catalogue = Catalogue::bundled();
    const auto check = [&](const std::optional<FeedSource>& source, const std::string& where) {
        // Absent sources and sources of any kind other than page are skipped; only page sources
        // must name a reader.
        if (!source || source->kind != "page") return;
        ASSERT_TRUE(source->reader.has_value()) << where;
        EXPECT_NE(catalogue.reader(*source->reader), nullptr) << where;
    };
    for (const auto& vendor : catalogue.vendors) {
        check(vendor.changelog, vendor.id + " changelog");
        check(vendor.deprecations, vendor.id + " deprecations");
        // Vendors without a product list are treated as having an empty one.
        for (const auto& product : vendor.products.value_or(std::vector<Product>{}))
            check(product.changelog, vendor.id + "/" + product.id);
    }
}

// The built-in patterns find the services and model ids of a typical app.
TEST(BundledCatalogue, DetectsTypicalValues) {
    const RuleBook book(Catalogue::bundled());
    // Each signal kind is matched against its own rules; for example, a package name yields a
    // vendor, while a GitHub Action or a Terraform resource type can yield a specific product.
    EXPECT_EQ(book.match(SignalKind::packages, "stripe"), ServiceRef::vendor("stripe"));
    EXPECT_EQ(book.match(SignalKind::packages, "@anthropic-ai/sdk"), ServiceRef::vendor("anthropic"));
    EXPECT_EQ(book.match(SignalKind::hosts, "api.openai.com"), ServiceRef::vendor("openai"));
    EXPECT_EQ(book.match(SignalKind::actions, "actions/checkout"), ServiceRef::product("github", "github-actions"));
    EXPECT_EQ(book.match(SignalKind::models, "gemini-3.5-flash"), ServiceRef::vendor("gemini-api"));
    EXPECT_EQ(book.match(SignalKind::files, "vercel.json"), ServiceRef::vendor("vercel"));
    EXPECT_EQ(book.match(SignalKind::terraform, "google_cloud_run_v2_service"), ServiceRef::product("google-cloud", "cloud-run"));

    const auto modelPattern = text::Regex::compile(Catalogue::bundled().modelPattern);
    ASSERT_TRUE(modelPattern.ok()) << modelPattern.error();
    std::vector<std::string> found;
    // The pattern must pull out only the three model ids, in order, leaving out the surrounding
    // quotes and parentheses and the not-a-gpt words; group 0 is the whole match.
    for (const auto& match : modelPattern->allMatches(
             R"(model: "claude-sonnet-5-5", fallback: 'gpt-4o'; caption(gemini-3.5-flash). not-a-gpt model)"))
        found.emplace_back(match.group(0));
    EXPECT_EQ(found, (std::vector<std::string>{"claude-sonnet-5-5", "gpt-4o", "gemini-3.5-flash"}));
}

}  // namespace
}  // namespace quillmere
