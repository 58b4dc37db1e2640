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
    EXPECT_EQ(reviewLedger(ledger, {"shop", "back"}),
              (LedgerReview{{"statuspage:gone", "stripe:never", "stripe:till"}, {"stripe:shop"}, {"github", "statuspage:back"}}));
    EXPECT_EQ(reviewLedger(ledger, {"shop", "back", "never", "gone", "till"}),
              (LedgerReview{{}, {"github", "stripe:never", "stripe:shop", "stripe:till"}, {"statuspage:back", "statuspage:gone"}}));
    EXPECT_EQ(reviewLedger({}, {"shop"}), LedgerReview{}) << "keys the ledger does not name are never touched";
}

}  // namespace
}  // namespace quillmere
