#pragma once

// The status readers: each turns the body of one vendor status source into a VendorStatus, or says
// why it could not with StatusParseError::notUnderstood. They are pure functions of their arguments
// (the caller passes `now` where one is needed), keep no state and may run on any thread.
//
// Every reader sets VendorStatus::vendor and Incident::vendor to the vendor id it is given, and
// builds each incident id as vendor + ":" + an identifier taken from the source, so incident ids
// never collide between vendors. A body that is not JSON fails with "not JSON" in every JSON reader;
// a body of the wrong shape fails with the reader's own text. Single entries a reader cannot use are
// skipped; the rest stay.
//
// The shared helpers (json, date, health, impact, componentsNamed and the lenient field readers)
// are in status_helpers.hpp.

#include <optional>
#include <string_view>
#include <vector>

#include "core/fetch/status/status_helpers.hpp"
#include "core/model/date.hpp"
#include "core/model/result.hpp"
#include "core/model/status/incident.hpp"
#include "core/model/status/status_parse_error.hpp"
#include "core/model/status/vendor_status.hpp"

namespace quillmere::StatusParser {

// The reader of the status kind (see status_kinds.hpp for the table of kinds) applied to the body. Any
// other kind fails with "unknown status kind " + kind.
Result<VendorStatus, StatusParseError> parse(std::string_view kind, std::string_view vendor, std::string_view url,
                                             std::string_view body, std::optional<std::string_view> history, Date now);

// A hosted status page's summary document: the overall indicator and sentence, the components (group
// headings left out), the open incidents, then the scheduled maintenances. When the page's history
// feed is given, its incidents are added after those unless they repeat one of the summary's: the
// same id or the same link, or, for a history incident not named by its code, the same title
// starting less than a day apart. listsIncidents is true exactly when the summary has an "incidents"
// key. Fails with "not Statuspage JSON" unless the top level is an object with a "page" key.
Result<VendorStatus, StatusParseError> statuspage(std::string_view vendor, std::string_view body,
                                                  std::optional<std::string_view> history);

// The incidents of a hosted status page's RSS or Atom history feed, in feed order: one per entry
// with a publication date, with the stages and affected components read from the entry's markup.
// An entry that links to ".../incidents/<code>" gets the id the summary document gives that
// incident (vendor + ":" + code). When the time of every posted update reads, the incident starts
// at its oldest update (a maintenance at its oldest past the announcement), ends at its newest
// resolving update and last changed at its newest; otherwise the entry's own dates stand. It is
// closed when its newest update closes it or only notes ("Update") follow the newest that does.
// An unreadable feed gives none.
std::vector<Incident> statuspageHistory(std::string_view vendor, std::string_view body);
// The same, or no value when the body is not a feed at all (an HTML page, an error or challenge page, nothing) or
// is one broken by an error in its XML: a feed with no entries lists no incidents, a page in its place says
// nothing, and a feed cut short by an error lists only some.
std::optional<std::vector<Incident>> readStatuspageHistory(std::string_view vendor, std::string_view body);

// A cloud provider's JSON list of incidents, judged at `now`; `url` is the source's own address. Fails with
// "not an incidents list" for another shape.
Result<VendorStatus, StatusParseError> gcp(std::string_view vendor, std::string_view url, std::string_view body,
                                           Date now);

// A cloud provider's JSON list of health events. Fails with "not an events list" for another shape.
Result<VendorStatus, StatusParseError> aws(std::string_view vendor, std::string_view body);

// The developer system status script that wraps one JSON object. Fails with "not Apple's status script"
// for another shape.
Result<VendorStatus, StatusParseError> apple(std::string_view vendor, std::string_view body);

// The chat service's own status JSON. Fails with "not Slack status" for another shape.
Result<VendorStatus, StatusParseError> slack(std::string_view vendor, std::string_view body);

// The hosting platform's own status JSON. Fails with "not Heroku status" for another shape.
Result<VendorStatus, StatusParseError> heroku(std::string_view vendor, std::string_view body);

// Status posts as an RSS or Atom feed, judged at `now`. Never fails: what is no feed, or a feed broken by an
// error in its XML, gives no incidents and is not understood.
Result<VendorStatus, StatusParseError> feed(std::string_view vendor, std::string_view body, Date now);

// A plain status web page read for an all-clear sentence. Never fails: a page it does not recognise
// gives a status whose understood is false.
Result<VendorStatus, StatusParseError> page(std::string_view vendor, std::string_view body);

}  // namespace quillmere::StatusParser
