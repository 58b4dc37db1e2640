// The cloud provider's health events list: one JSON array of events, each with a numeric state and
// a log of what was posted. The list carries no overall state, so the indicator is the worst impact
// among the events still open.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "core/fetch/status/epoch_seconds.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/model/text/ascii.hpp"

namespace quillmere::StatusParser {

namespace {

using quillmere::json::Json;

// Every event links to the provider's public health page; the events carry no address of their own.
constexpr std::string_view healthPage = "https://health.aws.amazon.com/health/status";

struct LogEntry {
    Date time;
    std::string summary;
    std::string message;
};

// A log time: a JSON number of seconds since 1970, or a text holding one.
std::optional<Date> logTime(const Json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_number()) return dateFromEpochSeconds(value->get<double>());
    if (value->is_string()) {
        if (const auto seconds = decimalNumber(value->get_ref<const std::string&>())) {
            return dateFromEpochSeconds(*seconds);
        }
    }
    return std::nullopt;
}

std::vector<LogEntry> logOf(const Json& event) {
    std::vector<LogEntry> log;
    for (const Json* entry : objectsField(event, "event_log")) {
        const auto time = logTime(field(*entry, "timestamp"));
        if (!time) continue;
        log.push_back(LogEntry{*time, textField(*entry, "summary").value_or(""),
                               textField(*entry, "message").value_or("")});
    }
    std::ranges::stable_sort(log, {}, &LogEntry::time);
    return log;
}

// A whole decimal number with an optional sign, the entire text; none otherwise or on overflow.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct State {
    Impact impact = Impact::none;
    bool closed = true;
};

// 0 or no number: closed; 1 and anything negative: open and harmless; 2: open, minor; 3 and up:
// open, major.
State stateOf(const Json& event) {
    const Json* value = field(event, "status");
    const auto number = wholeNumber(value != nullptr ? textForm(*value) : std::string());
    if (!number || *number == 0) return State{Impact::none, true};
    if (*number >= 3) return State{Impact::major, false};
    if (*number == 2) return State{Impact::minor, false};
    return State{Impact::none, false};
}

// The fourth ":"-separated part of the event's name, empty parts not counted.
std::optional<std::string> regionOf(std::string_view arn) {
    const auto parts = text::nonEmptyParts(arn, ':');
    if (parts.size() < 4) return std::nullopt;
    return std::string(parts[3]);
}

std::optional<Incident> incident(std::string_view vendor, const Json& event) {
    const auto arn = textField(event, "arn");
    if (!arn) return std::nullopt;

    const auto log = logOf(event);
    std::optional<Date> stated;
    if (const auto date = textField(event, "date")) {
        if (const auto seconds = decimalNumber(*date)) stated = dateFromEpochSeconds(*seconds);
    }
    const Date started = stated ? *stated : log.empty() ? distantPast() : log.front().time;
    const Date lastChange = log.empty() ? started : log.back().time;
    const State state = stateOf(event);

    const Json* serviceName = field(event, "service_name");
    const Json* summary = field(event, "summary");
    std::vector<std::string> components;
    if (const auto name = textField(event, "service_name"); name && !name->empty()) components.push_back(*name);
    std::vector<std::string> locations;
    if (const auto region = regionOf(*arn); region && !region->empty()) locations.push_back(*region);
    std::vector<IncidentUpdate> updates;
    updates.reserve(log.size());
    for (const auto& entry : log) updates.push_back(IncidentUpdate{entry.time, entry.summary, entry.message});

    return Incident{
        .id = incidentId(vendor, *arn),
        .vendor = std::string(vendor),
        .title = (serviceName != nullptr ? textForm(*serviceName) : std::string("AWS")) + ": " +
                 (summary != nullptr ? textForm(*summary) : std::string()),
        .impact = state.impact,
        .started = started,
        .resolved = state.closed ? std::optional<Date>(lastChange) : std::nullopt,
        .updated = lastChange,
        .components = std::move(components),
        .locations = std::move(locations),
        .updates = std::move(updates),
        .url = std::string(healthPage),
        .isMaintenance = false,
        .scheduledUntil = std::nullopt,
    };
}

}  // namespace

Result<VendorStatus, StatusParseError> aws(std::string_view vendor, std::string_view body) {
    auto parsed = json(body);
    if (!parsed) return quillmere::Failure{parsed.error()};
    const auto events = objectList(&*parsed);
    if (!events) return quillmere::Failure{StatusParseError::notUnderstood("not an events list")};

    VendorStatus status;
    status.vendor = std::string(vendor);
    status.understood = true;
    for (const Json* event : *events) {
        auto built = incident(vendor, *event);
        if (!built) continue;
        if (!built->resolved) status.indicator = std::max(status.indicator, built->impact);
        status.incidents.push_back(std::move(*built));
    }
    return status;
}

}  // namespace quillmere::StatusParser
