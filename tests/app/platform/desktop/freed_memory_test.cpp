/*
 * Tests FreedMemory with a 20 ms calm period. Nothing is released before any work ends, three
 * quick workEnded calls lead to a single release once they calm down, and a later workEnded starts
 * a new release.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "app/platform/desktop/freed_memory.hpp"
#include "support/event_loop.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;
using testing::spinFor;
using testing::spinUntil;

TEST(FreedMemory, GoesBackOnceAfterABurstOfWorkHasCalmedDown) {
    FreedMemory memory(20ms);
    spinFor(100ms);
    EXPECT_EQ(memory.released(), 0) << "no work ended yet";

    memory.workEnded();
    memory.workEnded();
    memory.workEnded();
    ASSERT_TRUE(spinUntil([&] { return memory.released() == 1; }));
    spinFor(100ms);
    EXPECT_EQ(memory.released(), 1) << "one burst, one release";

    memory.workEnded();
    EXPECT_TRUE(spinUntil([&] { return memory.released() == 2; }));
}

}  // namespace
}  // namespace quillmere
