/*
 * Death test for WorkLetGo::endIfRunning. While a Hold is live and not yet released, the call ends
 * the process at once with the given status. Otherwise it returns, and the child process goes on
 * to exit(0).
 */
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "app/platform/work_let_go.hpp"

namespace quillmere {
namespace {

TEST(WorkLetGoDeathTest, TheProcessEndsAtOnceWithItsStatusOnlyWhileWorkLetGoOfRuns) {
    // The threadsafe style runs each child by starting the test program again instead of forking
    // the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        bool holding;
        bool releasedBefore;
        int status;  // the process's status: the one asked for when it ended there, else what follows
    };
    const Case cases[] = {
        {"work let go of still runs", true, false, 7},
        {"the work ended", true, true, 0},
        {"nothing was let go of", false, false, 0},
    };
    // Status 7 can only come from endIfRunning, since the block otherwise ends with 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                std::optional<WorkLetGo::Hold> hold;
                if (c.holding) hold.emplace();
                if (c.releasedBefore) hold->release();
                WorkLetGo::endIfRunning(7);
                std::exit(0);
            },
            ::testing::ExitedWithCode(c.status), "");
    }
}

}  // namespace
}  // namespace quillmere
