#pragma once

// What the overview reads from a release entry's notes alone (its breaking lines and the code names they speak of),
// kept per entry so that notes are converted once and not for every app on every build. An entry is known by its
// id; its notes are fingerprinted, so a changed body under the same id is read again.
//
//     ReleaseReadings kept;
//     const ReleaseReading& reading = kept.of(entry);   // read on first use, then kept
//     ...
//     kept.forgetUnused();                              // after a build: drop entries that build did not ask for
//
// Within one build (from `startBuild` to `forgetUnused`) the same stored entry, asked for again for another app, is
// found by its address without fingerprinting its notes again; the state must not change during the build.
//
// Not thread-safe: its owner guards it.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/verdicts/change_entry.hpp"
#include "core/stack/rules/breaking_line.hpp"

namespace quillmere {

struct ReleaseReading {
    // BreakingLines::find of the entry's markup.
    std::vector<BreakingLine> lines;
    // ChangeRules::symbols of the entry with those lines and no caller quotes.
    std::vector<std::string> symbols;
};

class ReleaseReadings {
public:
    // The reading of `entry`'s notes: the kept one when the entry's notes are those it was made from.
    const ReleaseReading& of(const ChangeEntry& entry);
    // Starts a build: entries are known by their address only until the next `forgetUnused`.
    void startBuild();
    // Drops every reading not asked for since the last call, and ends the build.
    void forgetUnused();
    // Keeps also the readings of `other` whose entries are not kept here; between builds only. Another owner's
    // build on a copy puts what it read back this way without dropping what was read here meanwhile.
    void add(ReleaseReadings other);
    // How many readings are kept.
    std::size_t size() const { return byID_.size(); }

private:
    struct Kept {
        std::size_t notesHash = 0;
        std::size_t notesSize = 0;
        ReleaseReading reading;
        bool used = false;
    };
    std::unordered_map<std::string, Kept> byID_;
    // The entries of the current build already asked for, by address.
    std::unordered_map<const ChangeEntry*, const ReleaseReading*> thisBuild_;
};

}  // namespace quillmere
