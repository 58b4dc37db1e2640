#pragma once

// What every status reader shares: reading the body as JSON, reading fields of vendor JSON
// leniently, dates out of JSON values, the component-state and impact words of hosted status pages,
// and finding known component names in a text.
//
// Vendor JSON is read leniently, field by field: a field of the wrong type counts as absent, and an
// absent list counts as empty. Only the top level's shape decides whether a reader fails as a whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/coding/json.hpp"
#include "core/model/date.hpp"
#include "core/model/result.hpp"
#include "core/model/status/component_health.hpp"
#include "core/model/status/impact.hpp"
#include "core/model/status/status_parse_error.hpp"

namespace quillmere::StatusParser {

// The body parsed as JSON whose top level is an object or an array. Anything else (not JSON at all,
// truncated, empty, a bare string or number at the top level) fails with "not JSON".
Result<quillmere::json::Json, StatusParseError> json(std::string_view body);

// A date out of a JSON value: a string read by Dates::parse; absent, null, numbers and every other
// value give no date (readers that take epoch numbers convert them themselves).
std::optional<Date> date(const quillmere::json::Json* value);

// A component's state word, compared exactly:
//   "operational" -> operational, "degraded_performance" -> degraded, "partial_outage" -> partialOutage,
//   "major_outage" -> majorOutage, "under_maintenance" -> maintenance, anything else or absent -> unknown.
ComponentHealth health(const std::optional<std::string>& word);

// An impact or indicator word, compared exactly: "minor" -> minor, "major" and "critical" -> major,
// "maintenance" -> maintenance, anything else ("none" included) or absent -> none.
Impact impact(const std::optional<std::string>& word);

// The known names, in their given order, that the text mentions: case-sensitively, literally, and
// not preceded or followed by an ASCII letter. Names shorter than three characters are never looked
// for; a name listed twice is reported twice.
//   componentsNamed("API latency and DNS errors", {"API", "DNS", "Git", "CI"}) == {"API", "DNS"}
//   componentsNamed("APIs are slow", {"API"}) == {}      componentsNamed("API-gateway", {"API"}) == {"API"}
std::vector<std::string> componentsNamed(std::string_view text, const std::vector<std::string>& known);

// Every word (a run between white space) with its first letter in title case and what follows it in
// lower case; anything before that letter and the white space between words are kept as they are.
//   capitalizedWords("in progress") == "In Progress"      capitalizedWords("RESOLVED") == "Resolved"
//   capitalizedWords("(beta) 2ND try") == "(Beta) 2Nd Try"
std::string capitalizedWords(std::string_view text);

// An incident's id: the vendor, ":" and the identifier its source gives it, so that incident ids
// never collide between vendors.
//   incidentId("heroku", "2712") == "heroku:2712"
std::string incidentId(std::string_view vendor, std::string_view sourceId);

// An incident's link, kept only when it is an http or https address (as the HTTP client would send to it):
// a link of any other kind (javascript:, file:, data:, ldap:, a bare path) is no link.
//   webLink("https://stspg.io/x1") == "https://stspg.io/x1"      webLink("javascript:alert(1)") == nullopt
std::optional<std::string> webLink(std::optional<std::string> address);

// Reading one field of an object. Every reader gives nothing (or an empty list) when `object` is not
// a JSON object, the key is missing, or the value has another shape.

// The value under key, whatever its type; nullptr when absent.
const quillmere::json::Json* field(const quillmere::json::Json& object, std::string_view key);
// A JSON string only; numbers, booleans and null give no value.
std::optional<std::string> textField(const quillmere::json::Json& object, std::string_view key);
// A JSON object only.
const quillmere::json::Json* objectField(const quillmere::json::Json& object, std::string_view key);
// A list whose every element is an object; one element of another kind makes the whole list absent.
std::vector<const quillmere::json::Json*> objectsField(const quillmere::json::Json& object, std::string_view key);
// A list whose every element is a string; one element of another kind makes the whole list absent.
std::vector<std::string> textsField(const quillmere::json::Json& object, std::string_view key);
// Whether the value under key is JSON true; false, absent and every other value (the text "true" too) give false.
bool flagField(const quillmere::json::Json& object, std::string_view key);
// date() of the value under key.
std::optional<Date> dateField(const quillmere::json::Json& object, std::string_view key);

// The elements of a list whose every element is an object (none for an empty list). Nothing for a null
// pointer, a value that is not a list, or a list holding any other kind of element: a reader whose top
// level must be such a list fails on nothing, where objectsField would give an empty list.
std::optional<std::vector<const quillmere::json::Json*>> objectList(const quillmere::json::Json* value);

// The text form of an identifier or code that a source gives as a string or a number: a string
// unchanged, a whole number without a fraction part ("42", also for 42.0), another number in its
// shortest decimal form ("12.5"), any other value as compact JSON text ("true", "null"), except
// lists and objects nested more than 512 levels deep, which give empty text.
std::string textForm(const quillmere::json::Json& value);

}  // namespace quillmere::StatusParser
