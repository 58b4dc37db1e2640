#pragma once

// What a notice becomes outside the program: the requests that publish it on a hosted status page through the
// provider's REST API, the posted incident's id read back from the provider's answer, and a small status-banner
// JSON document the developer can serve from the app's own site. Pure: requests are returned, never sent, and
// the time of a banner is an argument.
//
//     statuspage(notice, "kctbh9vrtdwd", key, false)
//       -> POST <apiBase>/v1/pages/kctbh9vrtdwd/incidents
//          Authorization: OAuth <key>, Content-Type: application/json
//          {"incident":{"body":"…","name":"…","status":"investigating"}}
//     statuspageUpdate(notice, "kctbh9vrtdwd", key, "p31zjtct2jer", false)
//       -> PATCH <apiBase>/v1/pages/kctbh9vrtdwd/incidents/p31zjtct2jer
//          {"incident":{"body":"…","status":"identified"}}           (never renames the incident)
//     banner(notice, "Shop", true, 28 Oct 2026 15:00 UTC)
//       -> {"app": "Shop", "message": "…", "state": "resolved", "title": "…", "updated": "2026-10-28T15:00:00Z"}
//          pretty-printed, keys sorted, "/" written as "\/"
//
// Ids and the key come from the user (pasted into the app's status-page connection) or from the provider's answer,
// so each is checked before it goes into a request: an id is put into the path as one percent-encoded segment and
// must be non-empty, not "." or "..", and free of control characters; the key goes into a header and must be free
// of control characters. Anything else gives no request at all, so no id can point the request elsewhere and no
// key can add a header.

#include <optional>
#include <string>
#include <string_view>

#include "core/fetch/http/http_request.hpp"
#include "core/model/date.hpp"
#include "core/model/result.hpp"
#include "core/watch/lines/notice.hpp"

namespace quillmere::NoticeOut {

// The status-page provider's REST API base address (scheme and host), a setting.
inline constexpr std::string_view defaultAPIBase = "https://api.statuspage.io";

// The default file name of a saved banner.
inline constexpr std::string_view bannerFileName = "status-banner.json";

// The part of a request that cannot go into one.
enum class Refused {
    pageID,
    incidentID,
    key,
};

// A short sentence for the incident screen, such as "The status page ID can't be used in a request."
std::string_view describe(Refused refused);

using Built = Result<HTTPRequest, Refused>;

// The request that creates an incident on the page: status "resolved" when `resolved`, else "investigating".
Built statuspage(const Notice& notice, std::string_view page, std::string_view key, bool resolved,
                 std::string_view apiBase = defaultAPIBase);

// The request that updates the incident posted before: status "resolved" when `resolved`, else "identified"; the
// body has no name, so the posted incident keeps its title.
Built statuspageUpdate(const Notice& notice, std::string_view page, std::string_view key, std::string_view incident,
                       bool resolved, std::string_view apiBase = defaultAPIBase);

// The "id" text of an answer whose top level is a JSON object; nothing for any other body (not JSON, not an object,
// no "id", an "id" that is not text). An answer cut short (a long one read only so far) still names its id when
// the id came before the cut.
std::optional<std::string> postedID(std::string_view body);

// The bytes of the banner document: "app", "message", "state" ("resolved" or "active"), "title" and "updated" (the
// time in UTC, whole seconds), pretty-printed with the keys in that order.
std::string banner(const Notice& notice, std::string_view app, bool resolved, Date at);

}  // namespace quillmere::NoticeOut
