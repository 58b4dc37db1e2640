// The hosted status page reader: the summary document and the page's history feed.

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_set>

#include "core/fetch/feeds/feed_parser.hpp"
#include "core/fetch/pages/page_matching.hpp"
#include "core/fetch/status/epoch_seconds.hpp"
#include "core/fetch/status/posted_time.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/fetch/status/status_view_fields.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/html.hpp"
#include "core/model/text/regex.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {
namespace {

using quillmere::json::Json;

constexpr auto oneDay = std::chrono::seconds(86'400);

// One posted update in a history entry: the time line in <small> (possibly with <var> parts), a line
// break, and the stage in <strong> (group 2) followed by a dash.
const text::Regex& updateStage() {
    static const text::Regex pattern = text::Regex::builtIn(
        R"(<small>([^<]*(?:<var[^>]*>[^<]*</var>[^<]*)*)</small>\s*<br\s*/?>\s*<strong>([^<]+)</strong>\s*-\s*)");
    return pattern;
}

// The closing sentence naming the affected components (group 1).
const text::Regex& affectedLine() {
    static const text::Regex pattern =
        text::Regex::builtIn(R"(This (?:incident|scheduled maintenance) affected: ([^.<]+))");
    return pattern;
}

// The second history layout: a bold status line and a list of affected components.
const text::Regex& ioStatus() {
    static const text::Regex pattern = text::Regex::builtIn(R"(<b>Status: ([^<]+)</b>)");
    return pattern;
}

const text::Regex& ioAffected() {
    static const text::Regex pattern = text::Regex::builtIn(R"(<b>Affected components</b>\s*<ul>([\s\S]*?)</ul>)");
    return pattern;
}

// One item of that list: the component's name (group 1) and its state in parentheses.
const text::Regex& ioItem() {
    static const text::Regex pattern = text::Regex::builtIn(R"(<li>([^<]+?)\s*\([^)]*\)\s*</li>)");
    return pattern;
}

// "in_progress" -> "In Progress".
std::string stageName(const std::optional<std::string>& status) {
    std::string words = status.value_or("");
    std::replace(words.begin(), words.end(), '_', ' ');
    return capitalizedWords(words);
}

// The summary is read either from a view of the document simdjson read or, when simdjson does not read the text,
// from nlohmann's values; the functions below take either. A list element is a view or a pointer to a value.
const Json& at(const Json* value) { return *value; }
const JsonView& at(const JsonView& value) { return value; }
bool isObject(const Json& value) { return value.is_object(); }
bool isObject(const JsonView& value) { return value.isObject(); }
bool has(const Json& object, std::string_view key) { return object.contains(key); }
bool has(const JsonView& object, std::string_view key) { return object.member(key).has_value(); }

template <class Value>
std::vector<ComponentState> components(const Value& summary) {
    std::vector<ComponentState> listed;
    for (const auto& element : objectsField(summary, "components")) {
        if (flagField(at(element), "group")) continue;
        auto name = textField(at(element), "name");
        if (!name) continue;
        listed.push_back(ComponentState{std::move(*name), health(textField(at(element), "status"))});
    }
    return listed;
}

template <class Value>
std::vector<IncidentUpdate> updates(const Value& object) {
    std::vector<IncidentUpdate> posted;
    for (const auto& element : objectsField(object, "incident_updates")) {
        const auto time = dateField(at(element), "created_at");
        if (!time) continue;
        posted.push_back(IncidentUpdate{*time, stageName(textField(at(element), "status")),
                                        textField(at(element), "body").value_or("")});
    }
    std::stable_sort(posted.begin(), posted.end(),
                     [](const IncidentUpdate& a, const IncidentUpdate& b) { return a.time < b.time; });
    return posted;
}

// The incident's own component names, else every name its updates mention, each once.
template <class Value>
std::vector<std::string> affectedComponents(const Value& object) {
    std::vector<std::string> names;
    for (const auto& element : objectsField(object, "components")) {
        if (auto name = textField(at(element), "name")) names.push_back(std::move(*name));
    }
    if (!names.empty()) return names;
    std::unordered_set<std::string> seen;
    for (const auto& update : objectsField(object, "incident_updates")) {
        for (const auto& component : objectsField(at(update), "affected_components")) {
            auto name = textField(at(component), "name");
            if (name && seen.insert(*name).second) names.push_back(std::move(*name));
        }
    }
    return names;
}

template <class Value>
Date startOf(const Value& object, bool maintenance) {
    if (maintenance) {
        if (const auto scheduled = dateField(object, "scheduled_for")) return *scheduled;
    }
    for (const char* key : {"started_at", "scheduled_for", "created_at"}) {
        if (const auto date = dateField(object, key)) return *date;
    }
    return distantPast();
}

template <class Value>
std::optional<Date> resolvedAt(const Value& object) {
    const auto status = textField(object, "status");
    if (!status || !(*status == "resolved" || *status == "completed" || *status == "postmortem")) return std::nullopt;
    if (const auto resolved = dateField(object, "resolved_at")) return resolved;
    return dateField(object, "updated_at");
}

// One element of "incidents" or "scheduled_maintenances"; nothing without an id and a name.
template <class Value>
std::optional<Incident> incident(std::string_view vendor, const Value& object, bool maintenance) {
    const auto id = textField(object, "id");
    const auto name = textField(object, "name");
    if (!id || !name) return std::nullopt;
    const Date started = startOf(object, maintenance);
    return Incident{
        incidentId(vendor, *id),
        std::string(vendor),
        *name,
        maintenance ? Impact::maintenance : impact(textField(object, "impact")),
        started,
        resolvedAt(object),
        dateField(object, "updated_at").value_or(started),
        affectedComponents(object),
        {},
        updates(object),
        webLink(textField(object, "shortlink")),
        maintenance,
        dateField(object, "scheduled_until"),
    };
}

// "https://status.acme.test/incidents/k2mv0lq8rb1t" -> "k2mv0lq8rb1t": the code by which the summary
// document names the incident, when the link's last path segment after "/incidents/" is one.
std::optional<std::string_view> incidentCode(std::string_view link) {
    link = link.substr(0, link.find_first_of("?#"));
    constexpr std::string_view folder = "/incidents/";
    const std::size_t at = link.rfind(folder);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view code = link.substr(at + folder.size());
    const bool isCode = !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return text::isASCIIDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (!isCode) return std::nullopt;
    return code;
}

bool carriesCode(const Incident& history) { return history.url && incidentCode(*history.url); }

// A history incident repeats a summary incident when both have the same id (the history entry links
// to the incident's code) or the same link. Failing that, one that is not named by its code repeats
// a summary incident with the same title starting less than a day apart. Two incidents without links
// are not the same by that alone: most history entries and open incidents carry none, and they would
// all look alike.
bool repeats(const Incident& history, const Incident& summary) {
    if (history.id == summary.id) return true;
    if (history.url && summary.url && *history.url == *summary.url) return true;
    if (carriesCode(history) || history.title != summary.title) return false;
    const auto apart = history.started > summary.started ? timeBetween(summary.started, history.started)
                                                          : timeBetween(history.started, summary.started);
    return apart < oneDay;
}

// "API, Webhooks and Git Operations" -> {"API", "Webhooks", "Git Operations"}.
std::vector<std::string> splitComponentList(std::string_view list) {
    std::vector<std::string> names;
    auto addPart = [&names](std::string_view part) {
        const std::string readable = HTML::readable(part);
        const std::string_view trimmed = text::trimBlanks(readable);
        if (!trimmed.empty()) names.emplace_back(trimmed);
    };
    std::size_t pieceStart = 0;
    while (pieceStart <= list.size()) {
        const std::size_t comma = list.find(',', pieceStart);
        const std::string_view piece =
            list.substr(pieceStart, comma == std::string_view::npos ? std::string_view::npos : comma - pieceStart);
        std::size_t partStart = 0;
        while (true) {
            const std::size_t conjunction = piece.find(" and ", partStart);
            if (conjunction == std::string_view::npos) {
                addPart(piece.substr(partStart));
                break;
            }
            addPart(piece.substr(partStart, conjunction - partStart));
            partStart = conjunction + 5;
        }
        if (comma == std::string_view::npos) break;
        pieceStart = comma + 1;
    }
    return names;
}

// One update an entry lists: its stage and, when its time line reads, its time.
struct PostedUpdate {
    std::string stage;
    std::optional<Date> time;
};

bool allTimed(const std::vector<PostedUpdate>& posted) {
    return !posted.empty() && std::all_of(posted.begin(), posted.end(),
                                          [](const PostedUpdate& update) { return update.time.has_value(); });
}

// The entry's updates, newest first: as its markup lists them, or by their times when every one reads.
// In the second layout the one status line, without a time.
std::vector<PostedUpdate> postedUpdates(const std::string& html, Date published) {
    std::vector<PostedUpdate> posted;
    for (const auto& match : PageReaders::groups(updateStage(), html)) {
        if (match.size() > 2 && !match[2].empty()) posted.push_back({match[2], postedTime(match[1], published)});
    }
    if (posted.empty()) {
        if (const auto status = PageReaders::first(ioStatus(), html)) {
            posted.push_back({capitalizedWords(text::trimBlanks((*status)[1])), std::nullopt});
        }
    }
    if (allTimed(posted)) {
        std::stable_sort(posted.begin(), posted.end(),
                         [](const PostedUpdate& a, const PostedUpdate& b) { return *a.time > *b.time; });
    }
    return posted;
}

std::vector<std::string> componentsOf(const std::string& html) {
    std::vector<std::string> names;
    if (const auto line = PageReaders::first(affectedLine(), html)) names = splitComponentList((*line)[1]);
    if (names.empty()) {
        if (const auto list = PageReaders::first(ioAffected(), html)) {
            for (const auto& item : PageReaders::groups(ioItem(), (*list)[1])) names.push_back(HTML::readable(item[1]));
        }
    }
    return names;
}

bool isOneOf(const std::string& stage, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), stage) != names.end();
}

bool isMaintenance(const FeedEntry& entry, const std::vector<PostedUpdate>& posted) {
    if (entry.title.starts_with("Maintenance:")) return true;
    const auto hasStage = [&posted](std::initializer_list<std::string_view> names) {
        return std::any_of(posted.begin(), posted.end(),
                           [names](const PostedUpdate& update) { return isOneOf(update.stage, names); });
    };
    return hasStage({"Scheduled", "In Progress", "In progress", "Verifying", "Completed", "Complete"}) &&
           !hasStage({"Investigating"});
}

bool isClosing(const std::string& stage) { return isOneOf(stage, {"Resolved", "Completed", "Complete", "Postmortem"}); }

// Closed when the newest update closes the incident, or when only notes ("Update") follow the newest
// one that does: vendors post notes after resolving. Anything else after it ("Investigating",
// "Monitoring") has opened the incident again.
bool isClosed(const std::vector<PostedUpdate>& newestFirst) {
    for (const auto& update : newestFirst) {
        if (isClosing(update.stage)) return true;
        if (update.stage != "Update") return false;
    }
    return false;
}

// When a closed incident ended: its newest resolving update, or its newest postmortem when none
// resolved it. A postmortem is written up after the end, often weeks later. Every update has its time
// here, and one of them closes the incident.
Date postedEnd(const std::vector<PostedUpdate>& newestFirst) {
    const auto resolving = std::find_if(newestFirst.begin(), newestFirst.end(), [](const PostedUpdate& update) {
        return isOneOf(update.stage, {"Resolved", "Completed", "Complete"});
    });
    if (resolving != newestFirst.end()) return *resolving->time;
    const auto postmortem = std::find_if(newestFirst.begin(), newestFirst.end(),
                                         [](const PostedUpdate& update) { return update.stage == "Postmortem"; });
    return *postmortem->time;
}

// When the incident started: its oldest update. For a maintenance the announcement ("Scheduled") comes
// days before the work, so its oldest update past the announcement, when there is one. Every update
// has its time here.
Date postedStart(const std::vector<PostedUpdate>& newestFirst, bool maintenance) {
    auto oldest = newestFirst.rbegin();
    if (maintenance) {
        const auto working = std::find_if(newestFirst.rbegin(), newestFirst.rend(),
                                          [](const PostedUpdate& update) { return update.stage != "Scheduled"; });
        if (working != newestFirst.rend()) oldest = working;
    }
    return *oldest->time;
}

// When the incident started, ended (when closed) and last changed. From the times of the posted updates
// when every one of them reads: an entry's publication is its newest update and its update time moves
// whenever the vendor edits the post. Otherwise from the entry's own dates.
struct Span {
    Date started;
    std::optional<Date> resolved;
    Date updated;
};

Span spanOf(const FeedEntry& entry, const std::vector<PostedUpdate>& posted, bool closed, bool maintenance) {
    const Date published = *entry.published;
    if (!allTimed(posted)) {
        const Date updated = entry.updated.value_or(published);
        return {published, closed ? std::optional<Date>(std::max(updated, published)) : std::nullopt, updated};
    }
    const Date started = postedStart(posted, maintenance);
    return {started, closed ? std::optional<Date>(std::max(postedEnd(posted), started)) : std::nullopt,
            *posted.front().time};
}

// The entry's id: the incident's code when its link names one (the id the summary document gives the
// same incident), else its link, else its own id.
std::string historyId(std::string_view vendor, const FeedEntry& entry, const std::optional<std::string>& url) {
    if (url) {
        if (const auto code = incidentCode(*url)) return incidentId(vendor, *code);
    }
    return incidentId(vendor, entry.link.value_or(entry.id));
}

std::optional<Incident> historyIncident(std::string_view vendor, const FeedEntry& entry) {
    if (!entry.published) return std::nullopt;
    const Date published = *entry.published;
    const auto posted = postedUpdates(entry.html, published);
    const bool closed = isClosed(posted);
    const bool maintenance = isMaintenance(entry, posted);
    const Span span = spanOf(entry, posted, closed, maintenance);
    auto url = webLink(entry.link);
    return Incident{
        historyId(vendor, entry, url),
        std::string(vendor),
        entry.title,
        maintenance ? Impact::maintenance : Impact::minor,
        span.started,
        span.resolved,
        span.updated,
        componentsOf(entry.html),
        {},
        {IncidentUpdate{published, posted.empty() ? std::string() : posted.front().stage, HTML::readable(entry.html)}},
        std::move(url),
        maintenance,
        std::nullopt,
    };
}

std::vector<Incident> historyIncidents(std::string_view vendor, const std::vector<FeedEntry>& entries) {
    std::vector<Incident> incidents;
    for (const auto& entry : entries) {
        if (auto built = historyIncident(vendor, entry)) incidents.push_back(std::move(*built));
    }
    return incidents;
}

template <class Value>
Result<VendorStatus, StatusParseError> summaryStatus(std::string_view vendor, const Value& summary,
                                                     std::optional<std::string_view> history) {
    if (!isObject(summary) || !has(summary, "page")) {
        return quillmere::Failure{StatusParseError::notUnderstood("not Statuspage JSON")};
    }

    std::vector<Incident> incidents;
    for (const auto& element : objectsField(summary, "incidents")) {
        if (auto built = incident(vendor, at(element), false)) incidents.push_back(std::move(*built));
    }
    for (const auto& element : objectsField(summary, "scheduled_maintenances")) {
        if (auto built = incident(vendor, at(element), true)) incidents.push_back(std::move(*built));
    }
    if (history) {
        const std::size_t fromSummary = incidents.size();
        for (auto& past : statuspageHistory(vendor, *history)) {
            const auto end = incidents.begin() + static_cast<std::ptrdiff_t>(fromSummary);
            const bool known = std::any_of(incidents.begin(), end, [&past](const Incident& listed) {
                return repeats(past, listed);
            });
            if (!known) incidents.push_back(std::move(past));
        }
    }

    const auto status = objectField(summary, "status");
    VendorStatus result{
        std::string(vendor),
        impact(status ? textField(*status, "indicator") : std::nullopt),
        status ? textField(*status, "description") : std::nullopt,
        components(summary),
        std::move(incidents),
        true,
    };
    result.listsIncidents = has(summary, "incidents");
    return result;
}

}  // namespace

Result<VendorStatus, StatusParseError> statuspage(std::string_view vendor, std::string_view body,
                                                  std::optional<std::string_view> history) {
    // Summaries are large and read often: read by simdjson where it reads the text, by nlohmann otherwise, with
    // the same result either way.
    if (const auto document = json::JsonDocument::read(body)) {
        const JsonView summary = document->root();
        if (!summary.isObject() && !summary.isArray()) {
            return quillmere::Failure{StatusParseError::notUnderstood("not JSON")};
        }
        return summaryStatus(vendor, summary, history);
    }
    auto parsed = json(body);
    if (!parsed) return quillmere::Failure{parsed.error()};
    return summaryStatus(vendor, *parsed, history);
}

std::vector<Incident> statuspageHistory(std::string_view vendor, std::string_view body) {
    return historyIncidents(vendor, FeedParser::parse(body));
}

std::optional<std::vector<Incident>> readStatuspageHistory(std::string_view vendor, std::string_view body) {
    const FeedParser::FeedDocument document = FeedParser::read(body);
    if (!document.readWhole()) return std::nullopt;
    return historyIncidents(vendor, document.entries);
}

}  // namespace quillmere::StatusParser
