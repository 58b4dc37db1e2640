#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/search/code_search.hpp"
#include "core/support/scratch_repository.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using Locations = std::vector<CodeLocation>;

using test_support::ScratchRepository;

std::optional<SymbolLocations> find(const ScratchRepository& repo, std::vector<std::string> symbols,
                                    std::vector<std::string> anchors = {}, int limit = 5) {
    return CodeSearch::find(symbols, repo.path(), anchors, limit);
}

// Seven files that each use `fetchUser` on their second line, in walk order a.ts ... g.ts.
class SevenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char name : std::string("gfedcba")) {
            repo.write(std::string(1, name) + ".ts", "import { client } from 'paymo';\nclient.fetchUser(1);\n");
        }
    }
    Locations first(int count) const {
        Locations expected;
        for (const char name : std::string("abcdefg").substr(0, static_cast<std::size_t>(count))) {
            expected.push_back({std::string(1, name) + ".ts", 2});
        }
        return expected;
    }
    ScratchRepository repo;
};

TEST_F(SevenFiles, ReportsAtMostLimitFilesInWalkOrder) {
    EXPECT_EQ(find(repo, {"fetchUser"}, {}, 5), (SymbolLocations{{"fetchUser", first(5)}}));
    EXPECT_EQ(find(repo, {"fetchUser"}, {}, 10), (SymbolLocations{{"fetchUser", first(7)}}));
    EXPECT_EQ(find(repo, {"fetchUser"}, {}, 1), (SymbolLocations{{"fetchUser", first(1)}}));
}

TEST_F(SevenFiles, LimitOfZeroOrLessFindsNothing) {
    EXPECT_EQ(find(repo, {"fetchUser"}, {}, 0), SymbolLocations{});
    EXPECT_EQ(find(repo, {"fetchUser"}, {}, -3), SymbolLocations{});
}

TEST_F(SevenFiles, ASymbolAtItsLimitDoesNotStopTheOthers) {
    repo.write("h.ts", "paymo.client\n\nrefund(2)\n");
    const auto found = find(repo, {"fetchUser", "refund", "client"}, {}, 2);
    EXPECT_EQ(found, (SymbolLocations{{"fetchUser", first(2)},
                                      {"client", {{"a.ts", 1}, {"b.ts", 1}}},
                                      {"refund", {{"h.ts", 3}}}}));
}

TEST_F(SevenFiles, RepeatedAndEmptySymbolsAreSearchedOnce) {
    EXPECT_EQ(find(repo, {"", "fetchUser", "fetchUser"}, {}, 3), (SymbolLocations{{"fetchUser", first(3)}}));
}

TEST_F(SevenFiles, AnchorsLimitTheSearchToFilesThatMentionOne) {
    repo.write("b.ts", "fetchUser(1);\n");
    repo.write("d.ts", "// uses paymo-node\nfetchUser(1);\n");
    EXPECT_EQ(find(repo, {"fetchUser"}, {"'paymo'", "paymo-node"}, 10),
              (SymbolLocations{{"fetchUser", {{"a.ts", 2}, {"c.ts", 2}, {"d.ts", 2}, {"e.ts", 2}, {"f.ts", 2}, {"g.ts", 2}}}}));
    EXPECT_EQ(find(repo, {"fetchUser"}, {"Paymo"}, 10), SymbolLocations{});
}

struct FileCase {
    const char* name;
    const char* file;
    const char* content;
    std::vector<std::string> symbols;
    SymbolLocations expected;
};

TEST(CodeSearch, FindsSymbolsAsWholeIdentifiersInCodeFilesOnly) {
    const std::vector<FileCase> cases{
        {"member call", "src/api.ts", "const api = client;\napi.fetchUser(id);\n", {"fetchUser"},
         {{"fetchUser", {{"src/api.ts", 2}}}}},
        {"longer identifiers only", "src/api.js", "$fetchUser();\nfetchUserById();\n_fetchUser\n", {"fetchUser"}, {}},
        {"later whole occurrence", "app.py", "fetchUserById()\n\n\nfetchUser()\n", {"fetchUser"},
         {{"fetchUser", {{"app.py", 4}}}}},
        {"metacharacters", "main.go", "axb()\na.b()\n", {"a.b()"}, {{"a.b()", {{"main.go", 2}}}}},
        {"carriage returns", "App.Swift", "one\r\ntwo\rfetchUser\r\n", {"fetchUser"},
         {{"fetchUser", {{"App.Swift", 2}}}}},
        {"nested symbols", "lib.rb", "fetchUser\nfetch(x)\n", {"fetch", "fetchUser", "User"},
         {{"fetchUser", {{"lib.rb", 1}}}, {"fetch", {{"lib.rb", 2}}}}},
        {"markdown", "README.md", "fetchUser()\n", {"fetchUser"}, {}},
        {"json", "data.json", "{\"fetchUser\": 1}\n", {"fetchUser"}, {}},
        {"no extension", "Makefile", "fetchUser\n", {"fetchUser"}, {}},
        {"dependency folder", "node_modules/x/index.js", "fetchUser()\n", {"fetchUser"}, {}},
        {"not UTF-8", "bad.ts", "fetchUser()\n\xff\n", {"fetchUser"}, {}},
        {"cut sequence after long ASCII", "cut.ts", "fetchUser()\n// a comment of some length \xe2\x82 ok\n",
         {"fetchUser"}, {}},
        {"overlong sequence", "long.ts", "// \xc0\xaf\nfetchUser()\n", {"fetchUser"}, {}},
        {"UTF-8 prose", "prose.ts", "// caf\u00e9 \u2192 na\u00efve \U0001F600 fine, quite long\nfetchUser()\n",
         {"fetchUser"}, {{"fetchUser", {{"prose.ts", 2}}}}},
        {"symbol not UTF-8", "odd.ts", "\u00a9\n", {"\xa9"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchRepository repo;
        repo.write(c.file, c.content);
        EXPECT_EQ(find(repo, c.symbols), c.expected);
    }
}

TEST(CodeSearch, EverySupportedCodeExtensionIsSearched) {
    ScratchRepository repo;
    const std::vector<std::string> extensions{"js", "mjs", "cjs", "ts",    "tsx", "jsx", "vue",
                                              "svelte", "swift", "py", "go", "rb",  "kt",  "java"};
    for (const auto& ext : extensions) repo.write("f." + ext, "fetchUser\n");
    const auto found = find(repo, {"fetchUser"}, {}, 100);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->at("fetchUser").size(), extensions.size());
}

TEST(CodeSearch, NoSymbolsTouchNoFolder) {
    const fs::path missing = fs::temp_directory_path() / "quillmere-search-missing" / "nowhere";
    EXPECT_EQ(CodeSearch::find({}, missing, {}, 5), SymbolLocations{});
    EXPECT_EQ(CodeSearch::find({"", ""}, missing, {}, 5), SymbolLocations{});
}

TEST(CodeSearch, AFolderThatCannotBeOpenedIsNotSearchedWhileAnEmptyOneFindsNothing) {
    ScratchRepository repo;
    EXPECT_EQ(find(repo, {"fetchUser"}), SymbolLocations{});
    EXPECT_EQ(CodeSearch::find({"fetchUser"}, repo.path() / "missing", {}, 5), std::nullopt);
    repo.write("file.ts", "fetchUser\n");
    EXPECT_EQ(CodeSearch::find({"fetchUser"}, repo.path() / "file.ts", {}, 5), std::nullopt);
    EXPECT_EQ(CodeSearch::find({"fetchUser"}, repo.path() / "missing", {}, 0), std::nullopt);
}

}  // namespace
}  // namespace quillmere
