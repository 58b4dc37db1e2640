// The hosted status page reader: the summary document and the page's history feed.

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_set>

#include "core/fetch/feeds/feed_parser.hpp"
#include "core/fetch/pages/page_matching.hpp"
#include "core/fetch/status/epoch_seconds.hpp"
#include "core/fetch/status/status_parser.hpp"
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

std::vector<ComponentState> components(const Json& summary) {
    std::vector<ComponentState> listed;
    for (const Json* element : objectsField(summary, "components")) {
        if (flagField(*element, "group")) continue;
        auto name = textField(*element, "name");
        if (!name) continue;
        listed.push_back(ComponentState{std::move(*name), health(textField(*element, "status"))});
    }
    return listed;
}

std::vector<IncidentUpdate> updates(const Json& object) {
    std::vector<IncidentUpdate> posted;
    for (const Json* element : objectsField(object, "incident_updates")) {
        const auto time = dateField(*element, "created_at");
        if (!time) continue;
        posted.push_back(
            IncidentUpdate{*time, stageName(textField(*element, "status")), textField(*element, "body").value_or("")});
    }
    std::stable_sort(posted.begin(), posted.end(),
                     [](const IncidentUpdate& a, const IncidentUpdate& b) { return a.time < b.time; });
    return posted;
}

// The incident's own component names, else every name its updates mention, each once.
std::vector<std::string> affectedComponents(const Json& object) {
    std::vector<std::string> names;
    for (const Json* element : objectsField(object, "components")) {
        if (auto name = textField(*element, "name")) names.push_back(std::move(*name));
    }
    if (!names.empty()) return names;
    std::unordered_set<std::string> seen;
    for (const Json* update : objectsField(object, "incident_updates")) {
        for (const Json* component : objectsField(*update, "affected_components")) {
            auto name = textField(*component, "name");
            if (name && seen.insert(*name).second) names.push_back(std::move(*name));
        }
    }
    return names;
}

Date startOf(const Json& object, bool maintenance) {
    if (maintenance) {
        if (const auto scheduled = dateField(object, "scheduled_for")) return *scheduled;
    }
    for (const char* key : {"started_at", "scheduled_for", "created_at"}) {
        if (const auto date = dateField(object, key)) return *date;
    }
    return distantPast();
}

std::optional<Date> resolvedAt(const Json& object) {
    const auto status = textField(object, "status");
    if (!status || !(*status == "resolved" || *status == "completed" || *status == "postmortem")) return std::nullopt;
    if (const auto resolved = dateField(object, "resolved_at")) return resolved;
    return dateField(object, "updated_at");
}

// One element of "incidents" or "scheduled_maintenances"; nothing without an id and a name.
std::optional<Incident> incident(std::string_view vendor, const Json& object, bool maintenance) {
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

// A history incident repeats a summary incident when both have the same link, or when they have the
// same title and start less than a day apart. Two incidents without links are not the same by that
// alone: most history entries and open incidents carry none, and they would all look alike.
bool repeats(const Incident& history, const Incident& summary) {
    if (history.url && summary.url && *history.url == *summary.url) return true;
    if (history.title != summary.title) return false;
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

std::vector<std::string> stagesOf(const std::string& html) {
    std::vector<std::string> stages;
    for (const auto& match : PageReaders::groups(updateStage(), html)) {
        if (match.size() > 2 && !match[2].empty()) stages.push_back(match[2]);
    }
    if (stages.empty()) {
        if (const auto status = PageReaders::first(ioStatus(), html)) {
            stages.push_back(capitalizedWords(text::trimBlanks((*status)[1])));
        }
    }
    return stages;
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

bool isMaintenance(const FeedEntry& entry, const std::vector<std::string>& stages) {
    if (entry.title.starts_with("Maintenance:")) return true;
    const bool planned = std::any_of(stages.begin(), stages.end(), [](const std::string& stage) {
        return isOneOf(stage, {"Scheduled", "In Progress", "In progress", "Verifying", "Completed", "Complete"});
    });
    return planned && std::find(stages.begin(), stages.end(), "Investigating") == stages.end();
}

std::optional<Incident> historyIncident(std::string_view vendor, const FeedEntry& entry) {
    if (!entry.published) return std::nullopt;
    const Date published = *entry.published;
    const auto stages = stagesOf(entry.html);
    const bool closed = !stages.empty() && isOneOf(stages.front(), {"Resolved", "Completed", "Complete", "Postmortem"});
    const bool maintenance = isMaintenance(entry, stages);
    const Date updated = entry.updated.value_or(published);
    return Incident{
        incidentId(vendor, entry.link.value_or(entry.id)),
        std::string(vendor),
        entry.title,
        maintenance ? Impact::maintenance : Impact::minor,
        published,
        closed ? std::optional<Date>(updated) : std::nullopt,
        updated,
        componentsOf(entry.html),
        {},
        {IncidentUpdate{published, stages.empty() ? std::string() : stages.front(), HTML::readable(entry.html)}},
        webLink(entry.link),
        maintenance,
        std::nullopt,
    };
}

}  // namespace

Result<VendorStatus, StatusParseError> statuspage(std::string_view vendor, std::string_view body,
                                                  std::optional<std::string_view> history) {
    auto parsed = json(body);
    if (!parsed) return quillmere::Failure{parsed.error()};
    const Json& summary = *parsed;
    if (!summary.is_object() || !summary.contains("page")) {
        return quillmere::Failure{StatusParseError::notUnderstood("not Statuspage JSON")};
    }

    std::vector<Incident> incidents;
    for (const Json* element : objectsField(summary, "incidents")) {
        if (auto built = incident(vendor, *element, false)) incidents.push_back(std::move(*built));
    }
    for (const Json* element : objectsField(summary, "scheduled_maintenances")) {
        if (auto built = incident(vendor, *element, true)) incidents.push_back(std::move(*built));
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

    const Json* status = objectField(summary, "status");
    VendorStatus result{
        std::string(vendor),
        impact(status ? textField(*status, "indicator") : std::nullopt),
        status ? textField(*status, "description") : std::nullopt,
        components(summary),
        std::move(incidents),
        true,
    };
    result.listsIncidents = summary.contains("incidents");
    return result;
}

std::vector<Incident> statuspageHistory(std::string_view vendor, std::string_view body) {
    std::vector<Incident> incidents;
    for (const auto& entry : FeedParser::parse(body)) {
        if (auto built = historyIncident(vendor, entry)) incidents.push_back(std::move(*built));
    }
    return incidents;
}

}  // namespace quillmere::StatusParser
