#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/scratch_repository.hpp"
#include "core/stack/walk/repo_walker.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

using testing::ScratchRepository;

struct Walked {
    WalkOutcome outcome;
    std::vector<std::string> files;
    std::vector<std::string> dirs;
    std::vector<RepoWalker::File> entries;
};

Walked walkAll(RepoWalker& walker) {
    Walked result{};
    result.outcome = walker.walk(
        [&](const std::string& rel, const std::string& name) {
            EXPECT_EQ(fs::path(rel).filename().string(), name);
            result.dirs.push_back(rel);
        },
        [&](const RepoWalker::File& file) {
            result.files.push_back(file.rel);
            result.entries.push_back(file);
        });
    return result;
}

// A repository with every kind of entry the walk treats specially, plus content outside it that
// must never be reached.
class RepoWalkerTree : public ::testing::Test {
protected:
    void SetUp() override {
        outside.write("secret.js", "const key = 1;");
        outside.write(".env", "TOKEN=secret");
        outside.write("inner/file.js");

        const auto& r = repo;
        for (const char* name : {".env", ".env.local", ".env.production", ".env.example", ".env.sample",
                                 ".env.template", ".env.local.example", "env.example", ".envrc"}) {
            r.write(name, "A=1\n");
        }
        r.write(".github/workflows/ci.yml", "on: push\n");
        r.write("App.xcarchive/inside.txt");
        r.write("Release.app/c.js");
        r.write("Release.APP/b.js");
        r.write("Build/a.js");
        r.write("big-ok.bin", std::string(999'999, 'a'));
        r.write("big-over.bin", std::string(1'000'000, 'a'));
        r.write("config/app.json", "{}");
        fs::create_symlink(outside.path() / ".env", r.path() / "config/.env.example");
        ASSERT_EQ(::mkfifo((r.path() / "fifo.js").c_str(), 0600), 0);
        fs::create_directory_symlink(outside.path() / "inner", r.path() / "link-dir");
        fs::create_symlink(outside.path() / "secret.js", r.path() / "link.js");
        r.write("locked/hidden.js");
        r.write("node_modules/pkg/index.js");
        r.write("other/.git/HEAD", "ref: refs/heads/main\n");
        r.write("other/main.go", "package main\n");
        r.write("src/Main.TS", "export {};\n");
        r.write("src/build/gen.js");
        r.write("src/deep/vendor/v.rb");
        r.write("src/out/o.py");
        r.write("sub/.git", "gitdir: ../.git/modules/sub\n");
        r.write("sub/code.js");
        r.write("tools/nested/.git", "gitdir: /elsewhere\n");
        r.write("tools/nested/code.js");
    }

    // The real lister, except that "locked" cannot be opened.
    static std::optional<std::vector<std::string>> lockedLister(const fs::path& folder, std::string_view rel) {
        if (rel == "locked") return std::nullopt;
        return RepoWalker::listFolder(folder, rel);
    }

    ScratchRepository repo;
    ScratchRepository outside;
};

TEST_F(RepoWalkerTree, HandsOnExactlyTheAllowedFilesInByteOrder) {
    RepoWalker walker(repo.path(), lockedLister);
    const auto walked = walkAll(walker);

    EXPECT_EQ(walked.outcome, WalkOutcome::completed);
    EXPECT_EQ(walked.files, (std::vector<std::string>{
                                ".env.example",
                                ".env.local.example",
                                ".env.sample",
                                ".env.template",
                                ".envrc",
                                ".github/workflows/ci.yml",
                                "Build/a.js",
                                "Release.APP/b.js",
                                "big-ok.bin",
                                "config/app.json",
                                "env.example",
                                "other/main.go",
                                "src/Main.TS",
                            }));
    EXPECT_EQ(walked.dirs, (std::vector<std::string>{".github", ".github/workflows", "Build", "Release.APP", "config",
                                                     "locked", "other", "src", "src/deep", "tools"}));
    EXPECT_EQ(walker.skippedCheckouts(), (std::vector<std::string>{"sub", "tools/nested"}));
    // Every non-folder entry met: nine environment-named files, the two big files, the FIFO, both links
    // in the root and the linked env file in config, plus the five files handed on below the root.
    EXPECT_EQ(walker.walked(), 21);
}

TEST_F(RepoWalkerTree, DescribesEachFileHandedOn) {
    RepoWalker walker(repo.path(), lockedLister);
    const auto walked = walkAll(walker);

    const auto find = [&](const std::string& rel) -> std::optional<RepoWalker::File> {
        for (const auto& entry : walked.entries) {
            if (entry.rel == rel) return entry;
        }
        return std::nullopt;
    };
    EXPECT_EQ(find("src/Main.TS"), (RepoWalker::File{repo.path() / "src" / "Main.TS", "src/Main.TS", "Main.TS", "ts", 11}));
    EXPECT_EQ(find("big-ok.bin"), (RepoWalker::File{repo.path() / "big-ok.bin", "big-ok.bin", "big-ok.bin", "bin", 999'999}));
    EXPECT_EQ(find(".env.example")->ext, "example");
    EXPECT_EQ(find(".envrc")->ext, "");
    EXPECT_EQ(find("env.example")->name, "env.example");
}

TEST(RepoWalker, TellsAnUnreadableRootFromAnEmptyOne) {
    ScratchRepository scratch;
    fs::create_directories(scratch.path() / "empty");
    scratch.write("plain.txt");

    RepoWalker empty(scratch.path() / "empty");
    EXPECT_EQ(empty.walk([](const RepoWalker::File&) { FAIL(); }), WalkOutcome::completed);
    EXPECT_EQ(empty.walked(), 0);

    for (const auto& root : {scratch.path() / "missing", scratch.path() / "plain.txt"}) {
        SCOPED_TRACE(root.string());
        RepoWalker walker(root);
        EXPECT_EQ(walker.walk([](const RepoWalker::File&) { FAIL(); }), WalkOutcome::rootUnreadable);
        EXPECT_EQ(walker.walked(), 0);
    }

    RepoWalker sealed(scratch.path(), [](const fs::path&, std::string_view) { return std::optional<std::vector<std::string>>{}; });
    EXPECT_EQ(sealed.walk([](const RepoWalker::File&) { FAIL(); }), WalkOutcome::rootUnreadable);
}

TEST(RepoWalker, WalksARootReachedThroughALinkButNoLinkBelowIt) {
    ScratchRepository scratch;
    scratch.write("real/a.js");
    fs::create_directory_symlink(scratch.path() / "real", scratch.path() / "chosen");

    RepoWalker walker(scratch.path() / "chosen");
    const auto walked = walkAll(walker);
    EXPECT_EQ(walked.outcome, WalkOutcome::completed);
    EXPECT_EQ(walked.files, (std::vector<std::string>{"a.js"}));
    EXPECT_EQ(walked.entries.front().url, scratch.path() / "chosen" / "a.js");
}

TEST(RepoWalker, HandsOnAnEntryWhoseAttributesCannotBeReadWithoutASize) {
    ScratchRepository scratch;
    scratch.write("real.js");
    // The lister reports a name the file system no longer has, as when an entry vanishes mid-walk.
    RepoWalker walker(scratch.path(), [](const fs::path& folder, std::string_view rel) {
        auto names = RepoWalker::listFolder(folder, rel);
        if (names) names->push_back("gone.py");
        return names;
    });
    const auto walked = walkAll(walker);
    ASSERT_EQ(walked.files, (std::vector<std::string>{"gone.py", "real.js"}));
    EXPECT_EQ(walked.entries[0].size, 0);
    EXPECT_EQ(walked.entries[0].ext, "py");
    EXPECT_EQ(walker.walked(), 2);
}

TEST(RepoWalker, RecognisesEnvironmentTemplatesByName) {
    const std::pair<const char*, bool> cases[] = {
        {".env.example", true},     {".env.sample", true},   {".env.template", true},
        {".env.local.example", true}, {".env.", false},      {".env", false},
        {".env.local", false},      {".env.production", false}, {"env.example", false},
        {".envrc", false},          {".env.EXAMPLE", false}, {".env.example.bak", false},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(RepoWalker::isEnvTemplate(name), expected) << name;
    }
}

TEST(RepoWalker, SkipsFixedFolderNamesCaseSensitively) {
    EXPECT_EQ(RepoWalker::skipDirs.size(), 18u);
    for (const char* name : {"node_modules", ".git", ".build", "build", "dist", "Pods", "DerivedData", ".next", ".nuxt",
                             "vendor", "coverage", ".venv", "venv", "__pycache__", "out", ".cache", ".claude",
                             ".swiftpm"}) {
        EXPECT_TRUE(RepoWalker::isSkippedDirName(name)) << name;
    }
    for (const char* name : {"Build", "VENDOR", "output", "pods", "src", ""}) {
        EXPECT_FALSE(RepoWalker::isSkippedDirName(name)) << name;
    }
}

TEST(RepoWalker, TakesTheLastExtensionLowercased) {
    const std::pair<const char*, const char*> cases[] = {
        {"client.TS", "ts"},   {"archive.tar.GZ", "gz"}, {".bashrc", ""},  {"Makefile", ""},
        {"notes.", ""},        {".env.example", "example"}, {"a.Ünï", "ünï"}, {"..x", "x"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(RepoWalker::extension(name), expected) << name;
    }
}

}  // namespace
}  // namespace quillmere
