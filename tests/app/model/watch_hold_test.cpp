#include <gtest/gtest.h>

#include "app/model/watch_hold.hpp"

namespace quillmere {
namespace {

TEST(WatchHold, HeldExactlyWhileHiddenWithApps) {
    struct Case {
        const char* name;
        bool heldBefore;
        bool visible;
        bool hasApps;
        bool heldAfter;
    };
    const Case cases[] = {
        {"hidden with apps takes the hold", false, false, true, true},
        {"hidden with apps keeps a hold", true, false, true, true},
        {"hidden without apps holds nothing", false, false, false, false},
        {"hidden without apps lets a hold go", true, false, false, false},
        {"shown again ends the hold", true, true, true, false},
        {"shown holds nothing", false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundHold hold;
        if (c.heldBefore) hold.begin(QStringLiteral("before"));
        holdWatchWhileHidden(hold, c.visible, c.hasApps);
        EXPECT_EQ(hold.held(), c.heldAfter);
        if (c.heldAfter) {
            EXPECT_EQ(hold.reason(), c.heldBefore ? QStringLiteral("before")
                                                  : QStringLiteral("Watching the services your apps use"));
        }
    }
}

}  // namespace
}  // namespace quillmere
