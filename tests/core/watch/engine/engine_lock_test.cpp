#include <gtest/gtest.h>

#include "core/watch/engine/engine_lock.hpp"

namespace quillmere {
namespace {

// A plain mutex taken again by the thread holding it would wait for ever; the engine's lock stops the program
// with a message saying why instead.
TEST(EngineLockDeathTest, TakenAgainByTheThreadHoldingItStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineLock lock;
    const auto takeTwice = [&lock] {
        lock.lock();
        lock.lock();
    };
    EXPECT_DEATH(takeTwice(), "called back into while it held its lock");
}

}  // namespace
}  // namespace quillmere
