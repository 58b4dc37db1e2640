#include <filesystem>
#include <fstream>
#include <variant>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/platform/state_lock.hpp"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

TEST(StateLock, LiesBesideTheStateFile) {
    EXPECT_EQ(lockFileOf("/home/me/.local/share/Quillmere/quillmere.json"),
              fs::path("/home/me/.local/share/Quillmere/quillmere.lock"));
}

TEST(StateLock, OneHolderAtATimeAndFreeAgainWhenItEnds) {
    QTemporaryDir home;
    const fs::path state = fs::path(home.path().toStdString()) / "data" / "Quillmere" / "quillmere.json";
    {
        auto first = StateLock::take(state);
        ASSERT_TRUE(std::holds_alternative<StateLock>(first)) << "the folder is made when missing";
        EXPECT_TRUE(std::holds_alternative<StateLock::HeldElsewhere>(StateLock::take(state)));
        StateLock moved = std::move(std::get<StateLock>(first));
        EXPECT_TRUE(std::holds_alternative<StateLock::HeldElsewhere>(StateLock::take(state)))
            << "a moved lock is still held";
    }
    EXPECT_TRUE(std::holds_alternative<StateLock>(StateLock::take(state)));
    EXPECT_FALSE(fs::exists(state)) << "the state file itself is never touched";
}

TEST(StateLock, ALockFileThatCannotBeUsedIsUnavailableNotHeld) {
    QTemporaryDir home;
    const fs::path root = home.path().toStdString();
    // A folder where the folder should be made, and a link planted where the lock file goes.
    std::ofstream(root / "blocked");
    fs::create_directories(root / "linked");
    fs::create_symlink(root / "elsewhere.lock", root / "linked" / "quillmere.lock");
    for (const fs::path& state : {root / "blocked" / "quillmere.json", root / "linked" / "quillmere.json"}) {
        const auto outcome = StateLock::take(state);
        ASSERT_TRUE(std::holds_alternative<StateLock::Unavailable>(outcome)) << state;
        EXPECT_FALSE(std::get<StateLock::Unavailable>(outcome).reason.empty());
    }
    EXPECT_FALSE(fs::exists(root / "elsewhere.lock")) << "a planted link is not followed";
}

}  // namespace
}  // namespace quillmere
