#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/model/state_writer.hpp"
#include "core/watch/state/store.hpp"
#include "support/full_disk_store.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;

Saved holding(const std::string& name) {
    Saved saved;
    WatchedApp app;
    app.id = "ID-" + name;
    app.name = name;
    saved.apps.push_back(app);
    return saved;
}

class StateWriterTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "quillmere.json";
    std::shared_ptr<StoreSlot> store = std::make_shared<StoreSlot>(file);
    StateWriter writer{store};

    // The store writes where its last load read.
    void SetUp() override { (void)store->load(Date{}); }

    std::string savedName() const {
        const Saved saved = Store(file, std::nullopt).load(Date{});
        return saved.apps.empty() ? "" : saved.apps.front().name;
    }
};

TEST_F(StateWriterTest, NoWriteLandsAfterTheLastOne) {
    writer.write([] { return holding("before"); });
    EXPECT_EQ(savedName(), "before");
    EXPECT_TRUE(writer.writeLast([] { return holding("last"); }, std::chrono::steady_clock::now() + 1s));
    bool made = false;
    writer.write([&made] {
        made = true;
        return holding("late");
    });
    EXPECT_FALSE(made) << "a write after the last one reads nothing of the engine";
    EXPECT_EQ(savedName(), "last");
}

// The last write says whether what it made reached the disk: a write the store could not make (a full disk) did
// not, and the quit must say so.
TEST_F(StateWriterTest, TheLastWriteSaysWhetherItReachedTheDisk) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full disk" : "room on the disk");
        auto disk = std::make_shared<testing::FullDiskStore>(file);
        (void)disk->load(Date{});
        StateWriter onDisk{disk};
        onDisk.write([] { return holding("before"); });
        if (full) disk->fill();
        EXPECT_EQ(onDisk.writeLast([] { return holding("last"); }, std::chrono::steady_clock::now() + 1s), !full);
        EXPECT_EQ(savedName(), full ? "before" : "last");
    }
}

// A write reads what it writes only once it holds the file: a write that waited behind another writes what was
// true when its turn came, and the last write waits for the one under way, within its bound.
TEST_F(StateWriterTest, AWriteMakesItsRecordOnlyOnceItHoldsTheFile) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstHolds{false};
    std::thread first([&] {
        writer.write([&] {
            firstHolds = true;
            released.wait();
            return holding("first");
        });
    });
    while (!firstHolds.load()) std::this_thread::sleep_for(1ms);

    EXPECT_FALSE(writer.writeLast([] { return holding("given up"); }, std::chrono::steady_clock::now() + 100ms))
        << "a write under way past the bound";
    std::string onDiskWhenSecondMade;
    std::thread second([&] {
        writer.write([&] {
            onDiskWhenSecondMade = savedName();
            return holding("second");
        });
    });
    std::this_thread::sleep_for(50ms);
    release.set_value();
    first.join();
    second.join();
    EXPECT_EQ(onDiskWhenSecondMade, "first") << "the second write read the engine after the first was written";
    EXPECT_EQ(savedName(), "second");
}

}  // namespace
}  // namespace quillmere
