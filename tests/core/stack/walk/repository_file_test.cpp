#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stack/walk/file_contents.hpp"
#include "core/stack/walk/repository_file.hpp"
#include "core/support/scratch_repository.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

class RepositoryFileRead : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& content) const {
        scratch.write(name, content);
        return folder / name;
    }

    test_support::ScratchRepository scratch;
    const fs::path& folder = scratch.path();
};

TEST_F(RepositoryFileRead, ReadsRegularFilesBelowTheLimit) {
    const std::string justUnder(999'999, 'q');
    const auto read = readRepositoryFile(write("under.txt", justUnder));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, justUnder);

    const auto empty = readRepositoryFile(write("empty.txt", ""));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, "");
}

TEST_F(RepositoryFileRead, PackageFilesMayReachTheirOwnLimit) {
    const std::string lockfileSized(1'200'000, 'q');
    const auto path = write("package-lock.json", lockfileSized);
    EXPECT_EQ(readRepositoryFile(path).error(), FileReadError::tooLarge);
    const auto read = readRepositoryFile(path, packageFileLimit);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, lockfileSized);

    const auto atLimit = write("at-limit.json", std::string(packageFileLimit, 'q'));
    EXPECT_EQ(readRepositoryFile(atLimit, packageFileLimit).error(), FileReadError::tooLarge);
    FileContents contents(path, packageFileLimit);
    ASSERT_NE(contents.bytes(), nullptr);
    EXPECT_EQ(contents.bytes()->size(), lockfileSized.size());
}

TEST_F(RepositoryFileRead, RefusesWhatIsNotASmallRegularFile) {
    write("target.txt", "secret");
    fs::create_symlink(folder / "target.txt", folder / "link.txt");
    ASSERT_EQ(::mkfifo((folder / "pipe.js").c_str(), 0600), 0);  // would block a plain open; the timeout guards it
    fs::create_directory(folder / "sub");

    const std::pair<fs::path, FileReadError> cases[] = {
        {write("exact.txt", std::string(1'000'000, 'q')), FileReadError::tooLarge},
        {write("over.txt", std::string(1'500'000, 'q')), FileReadError::tooLarge},
        {folder / "link.txt", FileReadError::cannotOpen},
        {folder / "missing.txt", FileReadError::cannotOpen},
        {folder / "pipe.js", FileReadError::notRegularFile},
        {folder / "sub", FileReadError::notRegularFile},
    };
    for (const auto& [path, expected] : cases) {
        const auto read = readRepositoryFile(path);
        ASSERT_FALSE(read.ok()) << path;
        EXPECT_EQ(read.error(), expected) << path << ": " << description(read.error());
    }
}

TEST_F(RepositoryFileRead, TextReadsRequireValidUtf8) {
    const auto bad = write("bad.txt", "caf\xC3");
    EXPECT_TRUE(readRepositoryFile(bad).ok());
    ASSERT_FALSE(readRepositoryText(bad).ok());
    EXPECT_EQ(readRepositoryText(bad).error(), FileReadError::notUtf8);

    const auto good = readRepositoryText(write("good.txt", "caf\xC3\xA9\n"));
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, "caf\xC3\xA9\n");
    EXPECT_EQ(readRepositoryText(folder / "missing").error(), FileReadError::cannotOpen);
}

TEST_F(RepositoryFileRead, ContentsGiveTheBytesAndTheTextOnlyWhenItIsUtf8) {
    const auto bad = write("bad.txt", "caf\xC3");
    FileContents badContents(bad);
    ASSERT_NE(badContents.bytes(), nullptr);
    EXPECT_EQ(*badContents.bytes(), "caf\xC3");
    EXPECT_EQ(badContents.text(), nullptr);

    const auto good = write("good.txt", "caf\xC3\xA9\n");
    FileContents goodContents(good);
    ASSERT_NE(goodContents.text(), nullptr);
    EXPECT_EQ(*goodContents.text(), "caf\xC3\xA9\n");
    EXPECT_EQ(goodContents.bytes(), goodContents.text());

    const auto missing = folder / "missing";
    FileContents missingContents(missing);
    EXPECT_EQ(missingContents.bytes(), nullptr);
    EXPECT_EQ(missingContents.text(), nullptr);
}


TEST(RepositoryParts, KeepsOnlyPathsThatStayInsideTheRepository) {
    using Parts = std::optional<std::vector<std::string>>;
    const std::pair<std::string, Parts> cases[] = {
        {"src/a.ts", Parts{{"src", "a.ts"}}},
        {"./src//a.ts", Parts{{"src", "a.ts"}}},
        {"src/./a.ts/", Parts{{"src", "a.ts"}}},
        {"..x/a", Parts{{"..x", "a"}}},
        {"../x", std::nullopt},
        {"src/../../x", std::nullopt},
        {"src/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"./", std::nullopt},
    };
    for (const auto& [relative, expected] : cases) EXPECT_EQ(repositoryParts(relative), expected) << relative;
}

// A repository with a file of its own, and links inside it that point out of it and within it.
class FileInsideARepository : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.write("repo/src/app.ts", "let a = 1\n");
        scratch.write("repo/.git/config", "[core]\n");
        scratch.write("outside/secret.txt", "secret\n");
        fs::create_symlink(scratch.path() / "outside", root / "out");
        fs::create_symlink(scratch.path() / "outside/secret.txt", root / "secret.txt");
        fs::create_symlink("../outside", root / "src/up");
        fs::create_symlink("app.ts", root / "src/alias.ts");
        fs::create_symlink(scratch.path() / "repo", scratch.path() / "chosen");
    }

    test_support::ScratchRepository scratch;
    const fs::path root = scratch.path() / "repo";
};

TEST_F(FileInsideARepository, ReadsFilesBelowTheRoot) {
    struct Case {
        std::string relative;
        std::string text;
        fs::path path;
    };
    const Case cases[] = {
        {"src/app.ts", "let a = 1\n", root / "src" / "app.ts"},
        {"./src//app.ts", "let a = 1\n", root / "src" / "app.ts"},
        {".git/config", "[core]\n", root / ".git" / "config"},
    };
    for (const auto& [relative, text, path] : cases) {
        const auto read = readRepositoryText(root, relative);
        ASSERT_TRUE(read.ok()) << relative << ": " << description(read.error());
        EXPECT_EQ(*read, text);
        EXPECT_EQ(repositoryFilePath(root, relative), path);
    }
    // The root itself may be a link: the user chose it.
    EXPECT_TRUE(readRepositoryText(scratch.path() / "chosen", "src/app.ts").ok());
}

TEST_F(FileInsideARepository, NeverLeavesTheRootOrFollowsALink) {
    const std::pair<std::string, FileReadError> cases[] = {
        {"../outside/secret.txt", FileReadError::outsideRepository},
        {(scratch.path() / "outside/secret.txt").string(), FileReadError::outsideRepository},
        {"src/../../outside/secret.txt", FileReadError::outsideRepository},
        {"out/secret.txt", FileReadError::cannotOpen},
        {"secret.txt", FileReadError::cannotOpen},
        {"src/up/secret.txt", FileReadError::cannotOpen},
        {"src/alias.ts", FileReadError::cannotOpen},
        {"src", FileReadError::notRegularFile},
        {"src/missing.ts", FileReadError::cannotOpen},
    };
    for (const auto& [relative, expected] : cases) {
        const auto read = readRepositoryText(root, relative);
        ASSERT_FALSE(read.ok()) << relative;
        EXPECT_EQ(read.error(), expected) << relative << ": " << description(read.error());
        EXPECT_EQ(repositoryFilePath(root, relative), std::nullopt) << relative;
    }
}

}  // namespace
}  // namespace quillmere
