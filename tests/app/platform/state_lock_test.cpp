/*
 * Tests StateLock, a lock file kept beside the state file that only one holder can take at a time.
 * take returns a variant holding one of three results: the StateLock itself, HeldElsewhere when
 * another holder has it, or Unavailable with a reason when the lock file can't be made or used.
 * When the state file is a link to a regular file, the lock goes beside that file. Otherwise it
 * stays beside the link. A lock is released when the StateLock holding it is destroyed, and a move
 * hands it on.
 */
#include <filesystem>
#include <fstream>
#include <variant>

#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/platform/state_lock.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

TEST(StateLock, LiesBesideTheStateFile) {
    // Only the file's extension changes to .lock; the folder stays the same.
    EXPECT_EQ(lockFileOf("/home/me/.local/share/Quillmere/quillmere.json"),
              fs::path("/home/me/.local/share/Quillmere/quillmere.lock"));
}

TEST(StateLock, OneHolderAtATimeAndFreeAgainWhenItEnds) {
    QTemporaryDir home;
    // The data and Quillmere folders don't exist yet, so take must create them.
    const fs::path state = fs::path(home.path().toStdString()) / "data" / "Quillmere" / "quillmere.json";
    {
        auto first = StateLock::take(state);
        ASSERT_TRUE(std::holds_alternative<StateLock>(first)) << "the folder is made when missing";
        EXPECT_TRUE(std::holds_alternative<StateLock::HeldElsewhere>(StateLock::take(state)));
        // The lock moves out of the variant into moved. Both first and moved end at the closing
        // brace, after which take succeeds again.
        StateLock moved = std::move(std::get<StateLock>(first));
        EXPECT_TRUE(std::holds_alternative<StateLock::HeldElsewhere>(StateLock::take(state)))
            << "a moved lock is still held";
    }
    EXPECT_TRUE(std::holds_alternative<StateLock>(StateLock::take(state)));
    // Only the lock file was made; nothing appears at the state file's path.
    EXPECT_FALSE(fs::exists(state)) << "the state file itself is never touched";
}

TEST(StateLock, TwoLinksToOneStateFileShareOneLock) {
    QTemporaryDir home;
    const fs::path root = home.path().toStdString();
    fs::create_directories(root / "Sync");
    std::ofstream(root / "Sync" / "quillmere.json") << "{}";
    // Two data folders, each with a link to the one file: an absolute link and a relative one.
    fs::create_directories(root / "first" / "Quillmere");
    fs::create_directories(root / "second" / "Quillmere");
    // One link is absolute and one relative to its own folder. Both resolve to
    // Sync/quillmere.json, so the lock lands at Sync/quillmere.lock, and a take through the other
    // link or through the target itself finds it held.
    fs::create_symlink(root / "Sync" / "quillmere.json", root / "first" / "Quillmere" / "quillmere.json");
    fs::create_symlink("../../Sync/quillmere.json", root / "second" / "Quillmere" / "quillmere.json");

    auto first = StateLock::take(root / "first" / "Quillmere" / "quillmere.json");
    ASSERT_TRUE(std::holds_alternative<StateLock>(first));
    EXPECT_TRUE(std::holds_alternative<StateLock::HeldElsewhere>(
        StateLock::take(root / "second" / "Quillmere" / "quillmere.json")));
    EXPECT_TRUE(std::holds_alternative<StateLock::HeldElsewhere>(StateLock::take(root / "Sync" / "quillmere.json")));
    EXPECT_TRUE(fs::exists(root / "Sync" / "quillmere.lock"));
}

TEST(StateLock, ALinkToWhatIsNoRegularFileKeepsTheLockBesideTheLink) {
    QTemporaryDir home;
    const fs::path root = home.path().toStdString();
    fs::create_directories(root / "devices");
    fs::create_directories(root / "data" / "Quillmere");
    // mkfifo returns 0 on success; mode 0600 gives the owner read and write.
    ASSERT_EQ(::mkfifo((root / "devices" / "pipe").c_str(), 0600), 0);
    fs::create_directories(root / "devices" / "folder");
    // For a FIFO or a folder the lock stays beside the link. Each round removes the link so the
    // next can be made, and no lock ever appears beside either target.
    for (const char* target : {"pipe", "folder"}) {
        SCOPED_TRACE(target);
        const fs::path state = root / "data" / "Quillmere" / "quillmere.json";
        fs::create_symlink(root / "devices" / target, state);
        EXPECT_EQ(lockFileOf(state), root / "data" / "Quillmere" / "quillmere.lock");
        EXPECT_TRUE(std::holds_alternative<StateLock>(StateLock::take(state)));
        fs::remove(state);
    }
    EXPECT_FALSE(fs::exists(root / "devices" / "pipe.lock"));
    EXPECT_FALSE(fs::exists(root / "devices" / "folder.lock"));
}

TEST(StateLock, ALockFileThatCannotBeUsedIsUnavailableNotHeld) {
    QTemporaryDir home;
    const fs::path root = home.path().toStdString();
    // A folder where the folder should be made, and a link planted where the lock file goes.
    std::ofstream(root / "blocked");
    fs::create_directories(root / "linked");
    fs::create_symlink(root / "elsewhere.lock", root / "linked" / "quillmere.lock");
    // A regular file named blocked sits where a folder must be made, and a symlink already sits at
    // the lock path. Both give Unavailable with a non-empty reason rather than HeldElsewhere.
    for (const fs::path& state : {root / "blocked" / "quillmere.json", root / "linked" / "quillmere.json"}) {
        const auto outcome = StateLock::take(state);
        ASSERT_TRUE(std::holds_alternative<StateLock::Unavailable>(outcome)) << state;
        EXPECT_FALSE(std::get<StateLock::Unavailable>(outcome).reason.empty());
    }
    // The link's target is never created, so take must not follow the link.
    EXPECT_FALSE(fs::exists(root / "elsewhere.lock")) << "a planted link is not followed";
}

}  // namespace
}  // namespace quillmere
