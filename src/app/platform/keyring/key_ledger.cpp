#include "app/platform/keyring/key_ledger.hpp"

namespace quillmere {
namespace {

// The account that serves every app; spelled here as the connections spell it.
constexpr const char* sharedToken = "github";

}  // namespace

LedgerReview reviewLedger(const KeyLedger& ledger, const std::set<std::string>& held) {
    LedgerReview review;
    for (const auto& [account, entry] : ledger) {
        const bool kept = held.contains(entry.app);
        if (account == sharedToken) {
            (kept && entry.kind == KeyLedgerEntry::Kind::typed ? review.confirm : review.drop).push_back(account);
        } else if (!kept) {
            review.remove.push_back(account);
        } else {
            (entry.kind == KeyLedgerEntry::Kind::typed ? review.confirm : review.drop).push_back(account);
        }
    }
    return review;
}

}  // namespace quillmere
