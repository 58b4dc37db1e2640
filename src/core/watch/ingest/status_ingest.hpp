#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/model/date.hpp"
#include "core/model/status/incident.hpp"
#include "core/model/status/vendor_status.hpp"
#include "core/watch/state/watch_state.hpp"

namespace quillmere {

// What a status body of one vendor brings, with what of the vendor's catalogue entry decides how it is folded in.
struct StatusReading {
    std::string vendor;
    // The kind of the vendor's status source ("statuspage", "rss", ...).
    std::string kind;
    // The vendor's catalogue entry names an incident-history feed, which then supplies the incidents.
    bool hasHistory = false;
    VendorStatus status;

    friend bool operator==(const StatusReading&, const StatusReading&) = default;
};

// The status kinds whose readers list only the incidents still open, so that an incident missing from their list
// has ended: "statuspage", "slack", "heroku" and "aws-health".
const std::set<std::string>& listsOnlyOpen();

// The status kinds whose readers list past incidents as well as open ones, so that an answer speaks for the time
// back to the oldest incident it lists: "rss", "atom" and "gcp-incidents".
bool listsPast(const std::string& kind);

// When an open incident that a list-only-open source stopped listing ended: a maintenance at its planned end when
// that has passed, anything else at `now`.
Date omissionClose(const Incident& incident, Date now);

// Folds a vendor's status in: the status replaces the stored one; each incident listed is merged with the one
// stored under its id. A list-only-open source that lists incidents closes the vendor's open incidents it no longer
// lists and that started before `now` (see omissionClose); an incident announced for later stays open. A vendor
// whose source lists no incidents and that has no history feed gets incidents made up from its component states.
void foldStatus(WatchState& state, const StatusReading& reading, Date now);

// Whether a vendor's status source of this kind, with the status stored from it, says which incidents are open:
// a list-only-open kind whose status lists incidents.
bool speaksForAllOpen(const std::string& kind, const VendorStatus& status);

// A status source that answered with the body already read: the stored status still holds, so a list-only-open
// source closes, as a changed body would, the vendor's open incidents it does not list (those a history feed added
// since it was read) that started before `now`. Nothing happens without a stored status. Returns whether it closed
// any incident.
bool confirmStatus(WatchState& state, const std::string& vendor, const std::string& kind, Date now);

}  // namespace quillmere
