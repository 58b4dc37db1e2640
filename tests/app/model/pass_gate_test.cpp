#include <gtest/gtest.h>

#include "app/model/pass_gate.hpp"

namespace quillmere {
namespace {

using namespace std::chrono_literals;

TEST(PassGate, ThreeForcedPassesDuringAPassGiveExactlyOneMore) {
    PassGate gate;
    ASSERT_TRUE(gate.enter(false));
    EXPECT_FALSE(gate.enter(true));
    EXPECT_FALSE(gate.enter(true));
    EXPECT_FALSE(gate.enter(true));
    EXPECT_TRUE(gate.running());
    EXPECT_TRUE(gate.leave());
    EXPECT_FALSE(gate.running());

    ASSERT_TRUE(gate.enter(true)) << "the one forced pass";
    EXPECT_FALSE(gate.leave()) << "and no more after it";
}

TEST(PassGate, APassFromTheTimerDuringAPassIsDropped) {
    PassGate gate;
    ASSERT_TRUE(gate.enter(true));
    EXPECT_FALSE(gate.enter(false));
    EXPECT_FALSE(gate.leave());
    EXPECT_TRUE(gate.enter(false)) << "the next one runs";
}

TEST(SaveDue, AfterNewsOrOnceAQuarterOfAnHourHasPassed) {
    const Date now = *civilDate(2026, 12, 15, 1, 0);
    struct Case {
        const char* name;
        int changed;
        std::size_t notified;
        Date lastSave;
        bool due;
    };
    const Case cases[] = {
        {"the first pass after launch", 0, 0, Date::min(), true},
        {"a quiet pass at 899 s", 0, 0, movedBy(now, -899s), false},
        {"a quiet pass at exactly 900 s", 0, 0, movedBy(now, -900s), false},
        {"a quiet pass at 901 s", 0, 0, movedBy(now, -901s), true},
        {"a changed source", 1, 0, movedBy(now, -1s), true},
        {"something to notify", 0, 1, movedBy(now, -1s), true},
        {"a last save asked for after now, by a clock set back since", 0, 0, movedBy(now, 3600s), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveDue(c.changed, c.notified, c.lastSave, now), c.due);
    }
}

}  // namespace
}  // namespace quillmere
