// Which overview the screens show when builds end out of order.

#include <gtest/gtest.h>

#include "app/model/shown_overview.hpp"

namespace quillmere {
namespace {

TEST(ShownOverview, AnOverviewAskedForBeforeTheOneShownNeverReplacesIt) {
    const struct {
        const char* what;
        OverviewBuild build;
        ShownOverview shown;
        bool replaces;
    } cases[] = {
        {"the first overview", {1, false, true}, {0, false}, true},
        {"a refresh after the first look", {2, true, true}, {1, false}, true},
        {"a refresh asked for after the one shown", {5, true, true}, {4, true}, true},
        {"a refresh asked for before the one shown, ending after it", {4, true, true}, {5, true}, false},
        {"a first look ending after a refresh asked for later", {1, false, true}, {2, true}, false},
        {"a first look asked for after a refresh of the same engine", {3, false, true}, {2, true}, false},
        {"a first look of a new engine after a refresh of the old one", {3, false, true}, {2, false}, true},
        {"a build of an engine replaced meanwhile", {6, true, false}, {5, true}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replacesShown(c.build, c.shown), c.replaces) << c.what;
    }
}

}  // namespace
}  // namespace quillmere
