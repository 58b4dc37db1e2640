#include <fcntl.h>
#include <limits.h>
#include <stddef.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of bytes allocated and not yet freed (its allocator interface, whose header
// only clang ships).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/walk/repo_walker.hpp"
#include "core/support/scratch_repository.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

using test_support::ScratchRepository;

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

TEST(RepoWalker, SizeLimitByNameLetsChosenFilesGrowLarger) {
    ScratchRepository scratch;
    const std::string lockfileSized(1'200'000, ' ');
    scratch.write("package-lock.json", lockfileSized);
    scratch.write("other-lock.json", lockfileSized);
    scratch.write("sub/package-lock.json", std::string(2'000'000, ' '));

    RepoWalker walker(scratch.path(), RepoWalker::listFolder, [](std::string_view name) -> std::int64_t {
        return name == "package-lock.json" ? 2'000'000 : RepoWalker::sizeLimit;
    });
    const auto walked = walkAll(walker);
    EXPECT_EQ(walked.files, (std::vector<std::string>{"package-lock.json"}));
    EXPECT_EQ(walker.walked(), 3);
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
    EXPECT_EQ(walked.entries.front().path, scratch.path() / "chosen" / "a.js");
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

// A chain of folders under `root`, made and removed through folder handles, so it may go deeper than the
// longest path the system takes.
class FolderChain {
public:
    FolderChain(const fs::path& root, const std::vector<std::string>& names) : names_(names) {
        int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const auto& name : names_) {
            handles_.push_back(folder);
            EXPECT_EQ(::mkdirat(folder, name.c_str(), 0700), 0) << name;
            folder = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            EXPECT_GE(folder, 0) << name;
        }
        handles_.push_back(folder);
    }
    ~FolderChain() {
        for (std::size_t level = names_.size(); level > 0; --level) {
            for (const auto& file : files_[level]) ::unlinkat(handles_[level], file.c_str(), 0);
            ::close(handles_[level]);
            ::unlinkat(handles_[level - 1], names_[level - 1].c_str(), AT_REMOVEDIR);
        }
        ::close(handles_[0]);
    }
    FolderChain(const FolderChain&) = delete;
    FolderChain& operator=(const FolderChain&) = delete;

    // Writes an empty file in the folder `level` steps down the chain (0 is the root).
    void touch(std::size_t level, const std::string& name) {
        const int descriptor = ::openat(handles_[level], name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(descriptor, 0) << name;
        ::close(descriptor);
        files_[level].push_back(name);
    }

private:
    std::vector<std::string> names_;
    std::vector<int> handles_;
    std::map<std::size_t, std::vector<std::string>> files_;
};

// Twenty folders of 250-character names go past the longest path the system takes (4,096 bytes). The
// folder that crosses it cannot be opened: it is passed over like any folder that cannot be listed, and
// is neither counted nor handed on as a file. What stands just before it is still read.
TEST(RepoWalker, PassesOverAFolderTooDeepToOpen) {
    ScratchRepository scratch;
    std::vector<std::string> names;
    for (char letter = 'a'; letter < 'a' + 20; ++letter) names.push_back(std::string(250, letter));
    FolderChain chain(scratch.path(), names);
    // The deepest folder the system can still open by its path (of at most PATH_MAX - 1 bytes).
    const std::size_t reachable = (PATH_MAX - 1 - scratch.path().native().size()) / 251;
    chain.touch(reachable, "last.js");
    chain.touch(names.size(), "unreachable.js");

    RepoWalker walker(scratch.path());
    const auto walked = walkAll(walker);
    EXPECT_EQ(walked.outcome, WalkOutcome::completed);
    ASSERT_EQ(walked.files.size(), 1u);
    EXPECT_TRUE(walked.files[0].ends_with("/last.js"));
    EXPECT_EQ(walker.walked(), 1);
    // Every folder down to the one too deep to open is met as a folder; none below it is.
    EXPECT_EQ(walked.dirs.size(), reachable + 1);
}

#if defined(__SANITIZE_ADDRESS__)
// A thousand nested folders: the walk keeps one path for the place it is at, so at the bottom it holds
// memory in proportion to the depth, not a full path for every level above (tens of megabytes here).
TEST(RepoWalker, HoldsMemoryInProportionToTheDepth) {
    constexpr std::size_t depth = 1'000;
    ScratchRepository scratch;
    fs::path deepest = scratch.path();
    for (std::size_t level = 0; level < depth; ++level) deepest /= "d";
    fs::create_directories(deepest);
    std::ofstream(deepest / "bottom.js") << "x";

    RepoWalker walker(scratch.path());
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    std::size_t atBottom = 0;
    walker.walk([&](const RepoWalker::File&) { atBottom = __sanitizer_get_current_allocated_bytes(); });
    ASSERT_GT(atBottom, 0u);
    EXPECT_LT(atBottom - std::min(atBottom, before), 1'000 * depth);
}
#endif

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
