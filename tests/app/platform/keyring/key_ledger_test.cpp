#include "app/platform/keyring/key_ledger.hpp"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using Kind = KeyLedgerEntry::Kind;

TEST(KeyLedger, OnlyAnEntryWhoseAppTheFileNoLongerHoldsProvesAKeyStray) {
    const KeyLedger ledger{
        {"stripe:never", {Kind::typed, "never"}},       // typed for an app that never reached the disk
        {"statuspage:gone", {Kind::removed, "gone"}},   // left by a removal
        {"stripe:shop", {Kind::typed, "shop"}},         // typed for an app the file holds
        {"statuspage:back", {Kind::removed, "back"}},   // removed, but the removal never reached the disk
        {"github", {Kind::typed, "never"}},             // the token serves every app
        {"stripe:till", {Kind::typed, "till"}},
    };
    EXPECT_EQ(reviewLedger(ledger, {"shop", "back"}, std::nullopt),
              (LedgerReview{{"statuspage:gone", "stripe:never", "stripe:till"}, {"stripe:shop"}, {"github", "statuspage:back"}}));
    EXPECT_EQ(reviewLedger(ledger, {"shop", "back", "never", "gone", "till"}, std::nullopt),
              (LedgerReview{{}, {"github", "stripe:never", "stripe:shop", "stripe:till"}, {"statuspage:back", "statuspage:gone"}}));
    EXPECT_EQ(reviewLedger({}, {"shop"}, std::nullopt), LedgerReview{}) << "keys the ledger does not name are never touched";
}

// A file speaks of an entry only when this profile wrote it after the entry, in the line of saves the entry was
// noted in: not a file put back from before, one begun afresh after the entry's file was moved aside, nor one an
// older version wrote.
TEST(KeyLedger, AnEntryIsSettledOnlyByALaterWriteOfTheLineItWasNotedIn) {
    const StateMark noted{"line-1", 7};
    const KeyLedger ledger{
        {"stripe:never", {Kind::typed, "never", noted}},
        {"stripe:shop", {Kind::typed, "shop", noted}},
        {"statuspage:gone", {Kind::removed, "gone", StateMark{"line-1", 9}}},
    };
    const LedgerReview all{{"stripe:never"}, {"stripe:shop"}, {}};
    struct Case {
        const char* name;
        std::optional<StateMark> file;
        LedgerReview review;
    };
    const Case cases[] = {
        {"the next write of the line", StateMark{"line-1", 8}, all},
        {"a write after both entries",
         StateMark{"line-1", 10},
         {{"statuspage:gone", "stripe:never"}, {"stripe:shop"}, {}}},
        {"the write the entries were noted after", StateMark{"line-1", 7}, {}},
        {"a write from before, put back", StateMark{"line-1", 3}, {}},
        {"a line begun afresh", StateMark{"line-2", 40}, {}},
        {"a file an older version wrote", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reviewLedger(ledger, {"shop"}, c.file), c.review);
    }
    const KeyLedger unmarked{{"stripe:never", {Kind::typed, "never"}}};
    EXPECT_EQ(reviewLedger(unmarked, {}, StateMark{"line-1", 8}), LedgerReview{})
        << "an entry noted with no line known is not spoken of by a marked file";

    EXPECT_EQ(highestNoted(ledger, "line-1"), 9);
    EXPECT_EQ(highestNoted(ledger, "line-2"), 0);
}

}  // namespace
}  // namespace quillmere
