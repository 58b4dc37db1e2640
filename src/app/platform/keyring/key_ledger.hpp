#pragma once

// What this profile did to the keyring that its saved-state file does not show yet. The keyring is shared by
// every profile of the login (another data folder, an older state file put back from a backup), so a key whose
// app the state file does not hold may well be another profile's: only an entry here proves a key stray.
//
//     typed {stripe:A -> A}, A not held       -> remove stripe:A (the app never reached the disk)
//     typed {stripe:A -> A}, A held           -> confirm stripe:A (settled when stored, else asked for again)
//     removed {stripe:A -> A}, A not held     -> remove stripe:A (its removal did not finish)
//     removed {stripe:A -> A}, A held         -> drop (the removal never reached the disk: the app is back)
//     typed {github -> A}, A not held         -> drop (the token serves every app: it is never stray)

#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillmere {

struct KeyLedgerEntry {
    enum class Kind {
        // A secret typed while adding the app: stored, or on its way, before a save that holds the app reached
        // the disk. Settled once both the secret and the app are kept.
        typed,
        // The app was removed, but its secret could not be.
        removed,
    };

    Kind kind = Kind::typed;
    // The app's id.
    std::string app;

    friend bool operator==(const KeyLedgerEntry&, const KeyLedgerEntry&) = default;
};

// By keyring account ("github", "stripe:" + app id, "statuspage:" + app id).
using KeyLedger = std::map<std::string, KeyLedgerEntry>;

// What a state file read whole says of a ledger's entries.
struct LedgerReview {
    // Accounts proved stray: the entry's app is not in the file. Removed, then their entries dropped.
    std::vector<std::string> remove;
    // Accounts of secrets typed for an app the file holds: their entry is dropped when the secret is there,
    // and the connection asks for it again when it is not.
    std::vector<std::string> confirm;
    // Entries with nothing left to do.
    std::vector<std::string> drop;

    friend bool operator==(const LedgerReview&, const LedgerReview&) = default;
};

// `held`: the ids of the apps in a state file read whole.
LedgerReview reviewLedger(const KeyLedger& ledger, const std::set<std::string>& held);

}  // namespace quillmere
