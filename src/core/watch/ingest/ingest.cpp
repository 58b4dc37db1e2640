#include "core/watch/ingest/ingest.hpp"

#include <cstdint>
#include <span>
#include <utility>

#include "core/fetch/feeds/feed_parser.hpp"
#include "core/fetch/http/text_decoding.hpp"
#include "core/fetch/pages/page_readers.hpp"
#include "core/fetch/status/status_parser.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/ingest/change_entries.hpp"
#include "core/watch/ingest/history_ingest.hpp"

namespace quillmere {
namespace {

BodyReading::Unreadable unreadableAs(std::string_view what) {
    return {std::string(unreadablePrefix) + std::string(what)};
}

// Node's own release schedule, read with its own reader; every other lifecycle source is end-of-life data.
bool isNodeSchedule(const std::string& runtime, const std::string& url) {
    return runtime == "nodejs" && url.ends_with("schedule.json");
}

struct RoleReader {
    const WatchedSource& source;
    const Catalogue& catalogue;
    std::string_view body;
    Date now;

    BodyReading operator()(const SourceRole::Status& role) const {
        const Vendor* vendor = catalogue.vendor(role.vendor);
        if (!vendor) return {unreadableAs("status")};
        const StatusSource& status = vendor->status;
        auto read = StatusParser::parse(status.kind, role.vendor, status.url, body, std::nullopt, now);
        if (!read) return {unreadableAs(status.kind)};
        return {StatusReading{role.vendor, status.kind, status.history.has_value(), std::move(*read)}};
    }
    // Every other role reads one shape: an answer of another shape (an HTML page, an error or challenge page
    // answered with status 200, an empty body) is not what the source says, and fails it as one that did not read.
    BodyReading operator()(const SourceRole::History& role) const {
        auto incidents = StatusParser::readStatuspageHistory(role.vendor, body);
        if (!incidents) return {unreadableAs("status history feed")};
        return {BodyReading::History{role.vendor, std::move(*incidents)}};
    }
    BodyReading operator()(const SourceRole::Changelog& role) const {
        const FeedParser::FeedDocument feed = FeedParser::read(body);
        if (!feed.readWhole()) return {unreadableAs("feed")};
        return {BodyReading::Changes{changelogEntries(role.service, feed.entries)}};
    }
    BodyReading operator()(const SourceRole::Sdk& role) const {
        const FeedParser::FeedDocument feed = FeedParser::read(body);
        if (!feed.readWhole()) return {unreadableAs("release feed")};
        return {BodyReading::Changes{releaseEntries(role.vendor, role.package, feed.entries)}};
    }
    // A page reader can tell only whether the page holds what its layout lists (API versions, dated sections,
    // retirement tables), and the pages it reads always list some: a page it finds none on is another page. A
    // reader this build does not have (a newer catalogue names it) reads nothing of any page.
    BodyReading operator()(const SourceRole::Reader& role) const {
        auto output = PageReaders::read(role.id, body);
        if (!output || output->count() == 0) return {unreadableAs(role.id)};
        return {BodyReading::Page{role.id, std::move(output)}};
    }
    BodyReading operator()(const SourceRole::Lifecycle& role) const {
        auto document = isNodeSchedule(role.runtime, source.url) ? Lifecycles::readNodeSchedule(body)
                                                                  : Lifecycles::readEndOfLife(body);
        if (!document.understood) return {unreadableAs("lifecycle data")};
        return {BodyReading::Lifecycles{role.runtime, std::move(document.cycles)}};
    }
};

struct ReadingFolder {
    WatchState& state;
    const std::string& url;
    Date now;
    const CurrentSummaries& currentSummaries;

    void operator()(const StatusReading& reading) const {
        // An answer that didn't say all is well is kept for what it said, but reads as nothing: the source fails
        // as one that did not read, and nothing of its incidents or components is taken.
        if (!reading.status.understood) {
            state.statuses.insert_or_assign(reading.vendor, reading.status);
            state.failing.insert_or_assign(url, unreadableAs(reading.kind).failure);
            return;
        }
        foldStatus(state, reading, now);
    }
    void operator()(const BodyReading::Unreadable& unreadable) const {
        state.failing.insert_or_assign(url, unreadable.failure);
    }
    void operator()(const BodyReading::History& history) const {
        foldHistory(state, history.vendor, history.incidents, currentSummaries.contains(history.vendor));
    }
    void operator()(const BodyReading::Changes& changes) const { state.changes.insert_or_assign(url, changes.entries); }
    void operator()(const BodyReading::Page& page) const { foldPage(state, page); }
    void operator()(const BodyReading::Lifecycles& lifecycles) const {
        if (!lifecycles.cycles.empty()) state.lifecycles.insert_or_assign(lifecycles.runtime, lifecycles.cycles);
    }
};

}  // namespace

BodyReading readBody(const WatchedSource& source, const Catalogue& catalogue, std::string_view body, Date now) {
    std::string decoded;
    if (!text::isValidUtf8(body)) {
        decoded = TextDecoding::decode(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        body = decoded;
    }
    return std::visit(RoleReader{source, catalogue, body, now}, source.role.value);
}

std::optional<Date> listedFrom(const BodyReading& reading, Date now) {
    const std::vector<Incident>* listed = nullptr;
    if (const auto* history = std::get_if<BodyReading::History>(&reading.value)) listed = &history->incidents;
    if (const auto* status = std::get_if<StatusReading>(&reading.value)) {
        if (status->status.understood && listsPast(status->kind)) listed = &status->status.incidents;
    }
    if (listed == nullptr) return std::nullopt;
    std::optional<Date> earliest;
    for (const Incident& incident : *listed) {
        if (incident.started > now) continue;
        earliest = earliest ? std::min(*earliest, incident.started) : incident.started;
    }
    return earliest;
}

void foldPage(WatchState& state, const BodyReading::Page& page) {
    if (!page.output) return;
    if (const auto* entries = std::get_if<ReaderOutput::Entries>(&page.output->value)) {
        state.readerEntries.insert_or_assign(page.reader, entries->list);
    } else if (const auto* rows = std::get_if<ReaderOutput::Retirements>(&page.output->value)) {
        state.retirements.insert_or_assign(page.reader, rows->list);
    }
}

void foldReading(WatchState& state, const std::string& url, const BodyReading& reading, Date now,
                 const CurrentSummaries& currentSummaries) {
    std::visit(ReadingFolder{state, url, now, currentSummaries}, reading.value);
}

void ingestBody(WatchState& state, const Catalogue& catalogue, const WatchedSource& source, std::string_view body,
                Date now, const CurrentSummaries& currentSummaries) {
    foldReading(state, source.url, readBody(source, catalogue, body, now), now, currentSummaries);
}

bool foldUnchanged(WatchState& state, const Catalogue& catalogue, const WatchedSource& source, Date now) {
    bool changed = false;
    const auto failing = state.failing.find(source.url);
    if (failing != state.failing.end() && !failing->second.starts_with(unreadablePrefix)) {
        state.failing.erase(failing);
        changed = true;
    }
    const auto* role = std::get_if<SourceRole::Status>(&source.role.value);
    if (role == nullptr || state.failing.contains(source.url)) return changed;
    const Vendor* vendor = catalogue.vendor(role->vendor);
    if (vendor && confirmStatus(state, role->vendor, vendor->status.kind, now)) changed = true;
    return changed;
}

bool makesSummaryCurrent(const WatchState& state, const Catalogue& catalogue, const WatchedSource& source) {
    const auto* role = std::get_if<SourceRole::Status>(&source.role.value);
    if (role == nullptr || state.failing.contains(source.url)) return false;
    const Vendor* vendor = catalogue.vendor(role->vendor);
    const auto stored = state.statuses.find(role->vendor);
    return vendor != nullptr && stored != state.statuses.end() && speaksForAllOpen(vendor->status.kind, stored->second);
}

}  // namespace quillmere
