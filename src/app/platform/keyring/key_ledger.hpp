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
//
// Only a state file that this profile wrote after the entry, in the line of saves the entry was noted in
// (state_mark.hpp), says anything of it: a file put back from before, brought from elsewhere, or begun afresh after
// the one the entry speaks of was moved aside leaves the entry as it is.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/watch/state/state_mark.hpp"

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
    // The last write of the state file's line that this profile had made (or read) when the entry was noted; none
    // when no line was known then.
    std::optional<StateMark> noted = std::nullopt;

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

// Whether a state file read whole and marked `file` speaks of the entry: it is a later write of the line the
// entry was noted in. An entry noted with no line known is spoken of only by a file that carries no mark either.
bool spokenOfBy(const KeyLedgerEntry& entry, const std::optional<StateMark>& file);

// `held`: the ids of the apps in a state file read whole, marked `file`. Entries the file does not speak of are in
// none of the lists.
LedgerReview reviewLedger(const KeyLedger& ledger, const std::set<std::string>& held,
                          const std::optional<StateMark>& file);

// The highest serial noted in the entries of `line`; 0 when none was.
std::int64_t highestNoted(const KeyLedger& ledger, const std::string& line);

}  // namespace quillmere
