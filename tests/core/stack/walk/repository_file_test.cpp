#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/stack/scratch_repository.hpp"
#include "core/stack/walk/file_contents.hpp"
#include "core/stack/walk/repository_file.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

class RepositoryFileRead : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& content) const {
        scratch.write(name, content);
        return folder / name;
    }

    testing::ScratchRepository scratch;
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

}  // namespace
}  // namespace quillmere
