/*
 * Checks replacing several files as one step, and replacing a single file, both over old files and
 * into an empty folder. FileSteps bundles the file-system operations that replaceTogether and
 * replaceFile call. failingOn wraps the real steps so that one chosen call fails. The tests then
 * check that the folder holds exactly the old files, with no temporaries left behind.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/files/read_file.hpp"
#include "core/model/files/replace_files.hpp"
#include "core/support/folder_contents.hpp"
#include "core/support/scratch_repository.hpp"

namespace quillmere {
namespace {

using test_support::folderContents;

namespace fs = std::filesystem;
using files::FileSteps;
using files::replaceTogether;

enum class Step { writeTemporary, exchange, rename };

// The real steps, with the `nth` call (from 1) of one step failing with an I/O error.
FileSteps failingOn(Step step, int nth) {
    auto steps = FileSteps::system();
    // The counter is shared by every copy of the returned steps, so copying them does not restart
    // the count.
    auto calls = std::make_shared<int>(0);
    // The counter only advances on calls of the chosen step, because the comparison
    // short-circuits. With nth 2, the first such call counts 1 and passes through, and the second
    // counts 2 and fails.
    const auto fails = [=](Step called) { return called == step && ++*calls == nth; };
    const std::error_code ioError(EIO, std::generic_category());
    auto write = steps.writeTemporary;
    // Each wrapper keeps the previous step by value and calls it on every call that is not the
    // chosen failure, so the real behaviour holds elsewhere.
    steps.writeTemporary = [=](const fs::path& folder, const std::string& prefix, std::string_view bytes)
        -> Result<fs::path, std::error_code> {
        if (fails(Step::writeTemporary)) return Failure{ioError};
        return write(folder, prefix, bytes);
    };
    auto exchange = steps.exchange;
    steps.exchange = [=](const fs::path& from, const fs::path& to) {
        return fails(Step::exchange) ? ioError : exchange(from, to);
    };
    auto rename = steps.rename;
    steps.rename = [=](const fs::path& from, const fs::path& to) {
        return fails(Step::rename) ? ioError : rename(from, to);
    };
    return steps;
}

const std::vector<files::NewContent> newPair = {{"catalogue.sig", "new signature"}, {"catalogue.json", "{\"new\": 1}"}};
// The expected folder as a map ordered by name, for comparing with folderContents.
const std::map<std::string, std::string> newContents = {{"catalogue.sig", "new signature"},
                                                       {"catalogue.json", "{\"new\": 1}"}};

TEST(ReplacingFilesTogether, ReplacesOrCreatesEveryFileAndLeavesNoTemporaries) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an old pair" : "into an empty folder");
        const test_support::ScratchRepository folder("quillmere-replace");
        if (existing) {
            folder.write("catalogue.sig", "old signature");
            folder.write("catalogue.json", "{\"old\": 1}");
        }
        EXPECT_FALSE(replaceTogether(folder.path(), newPair));
        // An exact match also proves that no temporary file was left in the folder.
        EXPECT_EQ(folderContents(folder.path()), newContents);
    }
}

TEST(ReplacingFilesTogether, FallsBackToRenamingWhereTheFileSystemCannotSwap) {
    const test_support::ScratchRepository folder("quillmere-replace");
    folder.write("catalogue.sig", "old signature");
    auto steps = FileSteps::system();
    // An operation_not_supported answer from exchange must make replaceTogether move the files by
    // rename instead, and still succeed.
    steps.exchange = [](const fs::path&, const fs::path&) {
        return std::make_error_code(std::errc::operation_not_supported);
    };
    EXPECT_FALSE(replaceTogether(folder.path(), newPair, steps));
    EXPECT_EQ(folderContents(folder.path()), newContents);
}

TEST(ReplacingFilesTogether, KeepsEveryOldFileWhenAnyStepFails) {
    struct Case {
        const char* name;
        Step step;
        int nth;
    };
    const Case cases[] = {
        {"first temporary cannot be written", Step::writeTemporary, 1},
        {"second temporary cannot be written", Step::writeTemporary, 2},
        {"first file cannot be moved into place", Step::exchange, 1},
        {"second file cannot be moved into place", Step::exchange, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::ScratchRepository folder("quillmere-replace");
        folder.write("catalogue.sig", "old signature");
        folder.write("catalogue.json", "{\"old\": 1}");

        // A failure at the write stage or the exchange stage returns that step's error and leaves
        // the old pair untouched.
        const auto error = replaceTogether(folder.path(), newPair, failingOn(c.step, c.nth));

        EXPECT_EQ(error, std::error_code(EIO, std::generic_category()));
        EXPECT_EQ(folderContents(folder.path()),
                  (std::map<std::string, std::string>{{"catalogue.sig", "old signature"},
                                                      {"catalogue.json", "{\"old\": 1}"}}));
    }
}

TEST(ReplacingFilesTogether, LeavesAnEmptyFolderEmptyWhenAStepFails) {
    // Without old files the first file is created by a rename; a failure of the second one takes it back.
    for (const auto step : {Step::writeTemporary, Step::rename}) {
        const test_support::ScratchRepository folder("quillmere-replace");
        // A non-empty error code tests true, so the call must report the failure.
        EXPECT_TRUE(replaceTogether(folder.path(), newPair, failingOn(step, 2)));
        EXPECT_TRUE(folderContents(folder.path()).empty());
    }
}

TEST(ReplacingFilesTogether, ReportsAFolderThatIsNotThere) {
    const test_support::ScratchRepository folder("quillmere-replace");
    // The missing folder is not created, and nothing is written into its parent.
    EXPECT_EQ(replaceTogether(folder.path() / "missing", newPair),
              std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_TRUE(folderContents(folder.path()).empty());
}

TEST(ReplacingOneFile, ReplacesOrCreatesTheFileAndFlushesItsFolder) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an old file" : "into an empty folder");
        const test_support::ScratchRepository folder("quillmere-replace");
        if (existing) folder.write("quillmere.json", "{\"old\":1}");
        auto steps = FileSteps::system();
        std::vector<fs::path> flushed;
        // The wrapper records each folder it is asked to flush and still flushes it. Exactly one
        // flush, of the file's own folder, is expected.
        steps.flushFolder = [&](const fs::path& flushedFolder) {
            flushed.push_back(flushedFolder);
            return FileSteps::system().flushFolder(flushedFolder);
        };

        EXPECT_FALSE(files::replaceFile(folder.path() / "quillmere.json", "{\"new\":1}", steps));

        EXPECT_EQ(folderContents(folder.path()),
                  (std::map<std::string, std::string>{{"quillmere.json", "{\"new\":1}"}}));
        EXPECT_EQ(flushed, std::vector<fs::path>{folder.path()});
    }
}

TEST(ReplacingOneFile, KeepsTheOldFileAndNoTemporaryWhenAStepFails) {
    for (const auto step : {Step::writeTemporary, Step::rename}) {
        const test_support::ScratchRepository folder("quillmere-replace");
        folder.write("quillmere.json", "{\"old\":1}");

        // A failure on the first write or the first rename returns the I/O error and leaves only
        // the old file.
        EXPECT_EQ(files::replaceFile(folder.path() / "quillmere.json", "{\"new\":1}", failingOn(step, 1)),
                  std::error_code(EIO, std::generic_category()));

        EXPECT_EQ(folderContents(folder.path()),
                  (std::map<std::string, std::string>{{"quillmere.json", "{\"old\":1}"}}));
    }
}

}  // namespace
}  // namespace quillmere
