#include <gtest/gtest.h>

#include "core/watch/engine/tick_report.hpp"

namespace quillmere {
namespace {

TEST(TickReport, StartsWithNothingFetchedNotifiedOrCaughtUp) {
    const TickReport report;
    EXPECT_EQ(report.fetched, 0);
    EXPECT_EQ(report.changed, 0);
    EXPECT_EQ(report.failed, 0);
    EXPECT_FALSE(report.offline);
    EXPECT_TRUE(report.notify.empty());
    EXPECT_FALSE(report.caughtUp);
}

}  // namespace
}  // namespace quillmere
