#include "app/platform/keyring/key_ledger.hpp"

#include <algorithm>

namespace quillmere {
namespace {

// The account that serves every app; spelled here as the connections spell it.
constexpr const char* sharedToken = "github";

}  // namespace

bool spokenOfBy(const KeyLedgerEntry& entry, const std::optional<StateMark>& file) {
    if (!entry.noted || !file) return !entry.noted && !file;
    return file->line == entry.noted->line && file->serial > entry.noted->serial;
}

LedgerReview reviewLedger(const KeyLedger& ledger, const std::set<std::string>& held,
                          const std::optional<StateMark>& file) {
    LedgerReview review;
    for (const auto& [account, entry] : ledger) {
        if (!spokenOfBy(entry, file)) continue;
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

std::int64_t highestNoted(const KeyLedger& ledger, const std::string& line) {
    std::int64_t highest = 0;
    for (const auto& [account, entry] : ledger) {
        if (entry.noted && entry.noted->line == line) highest = std::max(highest, entry.noted->serial);
    }
    return highest;
}

}  // namespace quillmere
