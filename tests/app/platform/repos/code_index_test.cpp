/*
 * Tests CodeIndex, which maps an app name to a repository folder through stored folder bookmarks,
 * passes symbol searches to a search callback behind a cache, and reads numbered lines of files
 * inside that folder. The fixture injects a clock the test moves forward and a search callback
 * that records each request in asked and returns the current answer. Tests therefore count real
 * searches with asked.size(). SetUp writes a source file, plants two symlinks that lead outside
 * the repository, and bookmarks the repository as app A before each test. Further tests cover
 * bookmark encoding, decoding and resolution.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/platform/defaults.hpp"
#include "app/platform/repos/code_index.hpp"
#include "support/scratch_settings.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Adding whole days to a default-built Date gives a fixed starting moment; tests move now forward
// from it in seconds.
const Date start = Date{} + std::chrono::hours(24 * 20'000);

// Makes any missing parent folders first, then writes in binary mode so line feeds reach the file
// unchanged. The temporary stream closes the file at the end of the statement.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// One search asked of the repository, as the index passed it on.
struct Asked {
    std::vector<std::string> symbols;
    fs::path folder;
    std::vector<std::string> anchors;
    // The most locations the index asks the search for; the tests expect 5.
    int limit = 0;
};

// An index over a scratch settings file and a repository folder of its own, with a clock the test moves and a
// search that records what it was asked and answers what the test says.
class CodeIndexFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp stops the test before it runs against a folder that doesn't
        // exist.
        ASSERT_TRUE(folder.isValid());
        write(repo / "src/app.ts", "import Stripe from 'stripe'\nstripe.charges.create()\nlast\n");
        write(scratch / "outside/secret.ts", "secret\n");
        // out is a folder link and src/secret.ts a file link. Both lead into scratch/outside,
        // beyond repo, for the containment test.
        fs::create_symlink(scratch / "outside", repo / "out");
        fs::create_symlink(scratch / "outside/secret.ts", repo / "src/secret.ts");
        // setBookmark also writes to the settings file, which later tests read back through
        // Defaults.
        index.setBookmark(bookmarkFolder(repo), "A");
    }

    std::optional<SymbolLocations> searchA(std::vector<std::string> symbols, std::vector<std::string> anchors) {
        return index.search("A", symbols, anchors);
    }

    // Members are initialised in declaration order. scratch and repo need folder, and index comes
    // last because its lambdas reach now, asked and answer through this.
    QTemporaryDir folder;
    const fs::path scratch = folder.path().toStdString();
    const fs::path repo = scratch / "repo";
    testing::ScratchSettings settings;
    Date now = start;
    std::vector<Asked> asked;
    std::optional<SymbolLocations> answer = SymbolLocations{{"charges", {{"src/app.ts", 2}}}};
    // Arguments are the settings path, the clock and the search. The search records its call
    // before returning, so asked shows every search even when the answer is nullopt.
    CodeIndex index{settings.path(), [this] { return now; },
                    [this](const std::vector<std::string>& symbols, const fs::path& searched,
                           const std::vector<std::string>& anchors, int limit) {
                        asked.push_back({symbols, searched, anchors, limit});
                        return answer;
                    }};
};

TEST_F(CodeIndexFixture, AnAppWithoutABookmarkHasNoFolder) {
    // Only A has a bookmark. For B every entry point returns its empty result without calling the
    // search.
    EXPECT_TRUE(index.hasRepo("A"));
    EXPECT_FALSE(index.hasRepo("B"));
    EXPECT_EQ(index.search("B", {"charges"}, {}), std::nullopt);
    EXPECT_EQ(index.lines("B", {"src/app.ts", 1}, 1), std::vector<NumberedLine>{});
    // withRepo runs the callback only when the app's folder is known; nullopt here means the
    // lambda never ran.
    EXPECT_EQ(index.withRepo("B", [](const fs::path&) { return 1; }), std::nullopt);
    EXPECT_TRUE(asked.empty());
}

// A cached answer lives for under an hour: at 3599 s it is reused, and at 3600 s the search runs
// again.
TEST_F(CodeIndexFixture, SearchesTheFolderWithTheLimitAndReusesTheAnswerForAnHour) {
    EXPECT_EQ(searchA({"charges", "create"}, {"stripe"}), answer);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].symbols, (std::vector<std::string>{"charges", "create"}));
    EXPECT_EQ(asked[0].folder, repo);
    EXPECT_EQ(asked[0].anchors, std::vector<std::string>{"stripe"});
    EXPECT_EQ(asked[0].limit, 5);

    now = start + seconds(3599);
    EXPECT_EQ(searchA({"charges", "create"}, {"stripe"}), answer);
    // Swapped symbols hit the same cache entry, so the key treats symbols as a set. Anchors keep
    // their order, as the next test shows.
    EXPECT_EQ(searchA({"create", "charges"}, {"stripe"}), answer);
    EXPECT_EQ(asked.size(), 1u) << "the same symbols in any order share one answer";

    now = start + seconds(3600);
    EXPECT_EQ(searchA({"charges", "create"}, {"stripe"}), answer);
    EXPECT_EQ(asked.size(), 2u) << "an answer an hour old is searched again";
}

TEST_F(CodeIndexFixture, AnchorsInAnotherOrderAreAnotherSearch) {
    // Two orders of the same anchors make two searches and the single anchor a third. Repeating
    // the second order reuses its entry, so there are three searches in all.
    searchA({"charges"}, {"stripe", "Stripe"});
    searchA({"charges"}, {"Stripe", "stripe"});
    searchA({"charges"}, {"stripe"});
    searchA({"charges"}, {"Stripe", "stripe"});
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(CodeIndexFixture, NotSearchedIsNoAnswerAndIsNeverKept) {
    // A nullopt answer means nothing was searched, so it is never cached and each call asks again.
    // An empty SymbolLocations is a real answer, so it is cached and only one more search follows.
    answer = std::nullopt;
    EXPECT_EQ(searchA({"charges"}, {}), std::nullopt);
    EXPECT_EQ(searchA({"charges"}, {}), std::nullopt);
    EXPECT_EQ(asked.size(), 2u);

    answer = SymbolLocations{};
    EXPECT_EQ(searchA({"charges"}, {}), SymbolLocations{});
    EXPECT_EQ(searchA({"charges"}, {}), SymbolLocations{});
    EXPECT_EQ(asked.size(), 3u) << "searched and found nothing is an answer";
}

TEST_F(CodeIndexFixture, StoringOrRemovingABookmarkDropsOnlyThatAppsSearches) {
    index.setBookmark(bookmarkFolder(repo), "B");
    // Round one: A and B each search once, giving 2. Bookmarking A again drops only A's entry, so
    // A searches again while B reuses its answer, giving 3.
    searchA({"charges"}, {});
    index.search("B", {"charges"}, {});
    ASSERT_EQ(asked.size(), 2u);

    index.setBookmark(bookmarkFolder(repo), "A");
    searchA({"charges"}, {});
    index.search("B", {"charges"}, {});
    EXPECT_EQ(asked.size(), 3u);

    // Removing A's bookmark with nullopt also removes it from the settings file, while B's entry
    // stays.
    index.setBookmark(std::nullopt, "A");
    EXPECT_FALSE(index.hasRepo("A"));
    EXPECT_EQ(searchA({"charges"}, {}), std::nullopt);
    EXPECT_EQ(Defaults(settings.path()).repoBookmarks().count("A"), 0u);
    EXPECT_EQ(Defaults(settings.path()).repoBookmarks().count("B"), 1u);
}

TEST_F(CodeIndexFixture, SearchesTheRealRepositoryByDefault) {
    CodeIndex real(settings.path());
    real.setBookmark(bookmarkFolder(repo), "A");
    EXPECT_EQ(real.search("A", {"charges", "missing"}, {"stripe"}),
              (SymbolLocations{{"charges", {{"src/app.ts", 2}}}}));
}

TEST_F(CodeIndexFixture, NeverHoldsTheLockWhileSearching) {
    // Asking the index from inside the search would never return if the lock were held across it.
    CodeIndex reentrant(settings.path(), [this] { return now; },
                        [&](const std::vector<std::string>&, const fs::path&, const std::vector<std::string>&, int) {
                            EXPECT_TRUE(reentrant.hasRepo("A"));
                            return std::optional<SymbolLocations>(SymbolLocations{});
                        });
    reentrant.setBookmark(bookmarkFolder(repo), "A");
    EXPECT_EQ(reentrant.search("A", {"x"}, {}), SymbolLocations{});
}

TEST_F(CodeIndexFixture, LinesAroundALocation) {
    // The file has four lines: the final line feed ends in an empty one.
    struct Case {
        int line;
        int around;
        std::vector<NumberedLine> lines;
    };
    const Case cases[] = {
        {1, 1, {{1, "import Stripe from 'stripe'"}, {2, "stripe.charges.create()"}}},
        {2, 1, {{1, "import Stripe from 'stripe'"}, {2, "stripe.charges.create()"}, {3, "last"}}},
        {4, 1, {{3, "last"}, {4, ""}}},
        {5, 1, {{4, ""}}},
        {6, 1, {}},
        {3, 0, {{3, "last"}}},
        {-3, 1, {}},
        {2'147'483'647, 2'147'483'647, {{1, "import Stripe from 'stripe'"}, {2, "stripe.charges.create()"}, {3, "last"}, {4, ""}}},
    };
    for (const auto& [line, around, expected] : cases) {
        EXPECT_EQ(index.lines("A", {"src/app.ts", line}, around), expected) << line << " around " << around;
    }
    // A file that doesn't exist reads as an empty list.
    EXPECT_EQ(index.lines("A", {"src/missing.ts", 1}, 1), std::vector<NumberedLine>{});
}

TEST_F(CodeIndexFixture, LocationsThatLeadOutOfTheRepositoryReadNothing) {
    // Five ways out: a parent path, an absolute path, a path climbing above the root, and the
    // folder link and file link from SetUp. Each must read no lines and resolve to no path.
    const std::vector<std::string> outside{"../outside/secret.ts", (scratch / "outside/secret.ts").string(),
                                           "src/../../outside/secret.ts", "out/secret.ts", "src/secret.ts"};
    for (const std::string& file : outside) {
        EXPECT_EQ(index.lines("A", {file, 1}, 1), std::vector<NumberedLine>{}) << file;
        EXPECT_EQ(index.filePath("A", file), std::nullopt) << file;
    }
    // A plain relative path inside resolves to the file under repo.
    EXPECT_EQ(index.filePath("A", "src/app.ts"), repo / "src/app.ts");
}

TEST_F(CodeIndexFixture, AReplacedFolderRenewsItsBookmark) {
    const auto before = bookmarkFolder(repo);
    searchA({"charges"}, {});

    // A fresh clone in the same place: another folder at the same path.
    fs::create_directory(scratch / "clone");
    write(scratch / "clone/src/app.ts", "stripe.charges.create()\n");
    // Swapping folders keeps the path but changes the bookmark, so before and after differ.
    fs::rename(repo, scratch / "old");
    fs::rename(scratch / "clone", repo);
    const auto after = bookmarkFolder(repo);
    ASSERT_NE(before, after);

    // Reading lines through A reaches the new folder, stores its new bookmark, and drops A's
    // cached searches, so the next search reaches the callback.
    EXPECT_EQ(index.lines("A", {"src/app.ts", 1}, 0), (std::vector<NumberedLine>{{1, "stripe.charges.create()"}}));
    const auto stored = Defaults(settings.path()).repoBookmarks();
    ASSERT_EQ(stored.count("A"), 1u);
    EXPECT_EQ(decodeBookmark(stored.at("A")), after);

    searchA({"charges"}, {});
    EXPECT_EQ(asked.size(), 2u) << "renewing the bookmark drops the app's searches";
}

TEST_F(CodeIndexFixture, AFolderThatIsGoneKeepsItsBookmark) {
    const auto stored = Defaults(settings.path()).repoBookmarks();
    // Once the folder is moved away the stored bookmark reaches nothing. Search returns nullopt,
    // yet hasRepo stays true and the stored bytes are left as they were.
    fs::rename(repo, scratch / "moved");
    EXPECT_EQ(searchA({"charges"}, {}), std::nullopt);
    EXPECT_TRUE(index.hasRepo("A"));
    EXPECT_EQ(Defaults(settings.path()).repoBookmarks(), stored);
}

TEST_F(CodeIndexFixture, LoadsTheBookmarksOfTheSettings) {
    // A new CodeIndex knows no apps until load reads the bookmarks from the settings. withRepo
    // then hands the callback the resolved root.
    CodeIndex loaded(settings.path());
    EXPECT_FALSE(loaded.hasRepo("A"));
    loaded.load();
    EXPECT_TRUE(loaded.hasRepo("A"));
    EXPECT_EQ(loaded.withRepo("A", [](const fs::path& root) { return root; }), repo);

    // Bytes that are not a bookmark reach no folder and stay stored.
    Defaults(settings.path()).setRepoBookmarks({{"A", QByteArrayLiteral("not a bookmark")}});
    // Bytes that don't decode still count for hasRepo, but withRepo gets no root.
    loaded.load();
    EXPECT_TRUE(loaded.hasRepo("A"));
    EXPECT_EQ(loaded.withRepo("A", [](const fs::path& root) { return root; }), std::nullopt);
}

TEST(FolderBookmark, RoundTripsThroughItsStoredBytesAndRefusesOtherBytes) {
    // The path holds non-ASCII bytes and the second field holds the largest 64-bit unsigned value,
    // so the stored bytes must carry arbitrary path bytes and full-width numbers.
    const FolderBookmark bookmark{"/home/ana/code/caf\xC3\xA9 \xFF", 18446744073709551615u, 42};
    EXPECT_EQ(decodeBookmark(encodeBookmark(bookmark)), bookmark);

    const QByteArray bytes = encodeBookmark(bookmark);
    // Refused inputs: empty bytes, a copy one byte short, a copy with one extra byte, and the text
    // {}. Decoding must therefore check the whole input, not just a prefix.
    for (const QByteArray& other : {QByteArray(), bytes.left(bytes.size() - 1), bytes + 'x', QByteArray("{}")}) {
        EXPECT_EQ(decodeBookmark(other), std::nullopt) << other.toHex().toStdString();
    }
}

TEST(FolderBookmark, OnlyAbsolutePathsOfFoldersAreBookmarked) {
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    write(root / "file.txt", "x");
    // Only an existing folder named by an absolute path is bookmarked; a file, a missing path and
    // a relative path give nullopt.
    EXPECT_TRUE(bookmarkFolder(root).has_value());
    EXPECT_EQ(bookmarkFolder(root / "file.txt"), std::nullopt);
    EXPECT_EQ(bookmarkFolder(root / "missing"), std::nullopt);
    EXPECT_EQ(bookmarkFolder("relative/folder"), std::nullopt);
    // Resolving a fresh bookmark gives the same root with its second field false.
    EXPECT_EQ(resolve(*bookmarkFolder(root)), (ResolvedFolder{root, false}));
}

}  // namespace
}  // namespace quillmere
