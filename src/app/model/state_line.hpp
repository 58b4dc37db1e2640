#pragma once

// Where a run's saves go on from in the state file's line of saves (state_mark.hpp), once its load found the file:
//
//     a file read whole, marked m                  -> m: its line goes on
//     a file read whole, unmarked                  -> a new line: an older version wrote it
//     no file                                      -> the profile's line goes on, past every entry noted in it (the
//                                                     file was never written, or was removed); a new line when the
//                                                     profile has none
//     a file moved aside, refused or unreadable    -> a new line: what was noted before speaks of that file, which
//                                                     the user may put back

#include <optional>
#include <string>

#include "app/platform/keyring/key_ledger.hpp"
#include "core/watch/state/state_mark.hpp"

namespace quillmere {

// What a load found of the state file.
enum class StateFound {
    // It was read and taken whole.
    whole,
    // There was none.
    none,
    // There was one, but it was moved aside, refused or could not be read.
    notTaken,
};

// `file`: the mark of a file read whole; `profileLine`: the line the profile went on with at its last start;
// `ledger`: the profile's key ledger; `newLine`: the id a new line gets.
StateMark lineToGoOn(StateFound found, const std::optional<StateMark>& file,
                     const std::optional<std::string>& profileLine, const KeyLedger& ledger,
                     const std::string& newLine);

// A new line's id, unlike any other.
std::string newLineId();

}  // namespace quillmere
