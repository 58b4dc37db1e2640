/*
 * Checks moving a file without replacing its target, and reading a file with the reason a read
 * failed.
 */
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/model/files/move_file.hpp"
#include "core/model/files/read_file.hpp"
#include "core/support/folder_contents.hpp"
#include "core/support/scratch_repository.hpp"

namespace quillmere {
namespace {

using test_support::folderContents;

TEST(MovingWithoutReplacing, MovesToAFreeNameAndRefusesATakenOne) {
    const test_support::ScratchRepository folder("quillmere-move");
    folder.write("state.json", "broken");
    folder.write("taken.json", "someone else's");

    // A taken name is refused with file_exists and neither file changes. A free name succeeds,
    // shown by an empty error code.
    EXPECT_EQ(files::moveWithoutReplacing(folder.path() / "state.json", folder.path() / "taken.json"),
              std::make_error_code(std::errc::file_exists));
    EXPECT_EQ(folderContents(folder.path()),
              (std::map<std::string, std::string>{{"state.json", "broken"}, {"taken.json", "someone else's"}}));

    EXPECT_FALSE(files::moveWithoutReplacing(folder.path() / "state.json", folder.path() / "aside.json"));
    EXPECT_EQ(folderContents(folder.path()),
              (std::map<std::string, std::string>{{"aside.json", "broken"}, {"taken.json", "someone else's"}}));
}

TEST(ReadingAFile, SaysWhyItCannotBeRead) {
    const test_support::ScratchRepository folder("quillmere-read");
    folder.write("empty.txt", "");
    folder.write("sub/inside.txt", "x");

    // An empty file is a successful empty read, not a failure. readFile reports a missing file or
    // a folder by error code, while readWholeFile only gives no value.
    EXPECT_EQ(files::readFile(folder.path() / "empty.txt").value(), "");
    EXPECT_EQ(files::readFile(folder.path() / "missing.txt").error(),
              std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(files::readFile(folder.path() / "sub").error(), std::make_error_code(std::errc::is_a_directory));
    EXPECT_EQ(files::readWholeFile(folder.path() / "sub"), std::nullopt);
}

}  // namespace
}  // namespace quillmere
