#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/fetch/pages/reader_entry.hpp"
#include "core/fetch/pages/retirement_row.hpp"
#include "core/fetch/versions/lifecycle.hpp"
#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/domain/domain_report.hpp"
#include "core/model/status/incident.hpp"
#include "core/model/status/vendor_status.hpp"
#include "core/model/verdicts/change_entry.hpp"
#include "core/model/verdicts/incident_verdict.hpp"
#include "core/watch/state/check_result.hpp"
#include "core/watch/state/source_reads.hpp"

namespace quillmere {

// Everything the watch engine remembers between passes. A default-made state is the empty one.
struct WatchState {
    // The latest parsed status of each vendor's status source, by vendor id.
    std::map<std::string, VendorStatus> statuses;
    // Every incident and maintenance known, by incident id.
    std::map<std::string, Incident> incidents;
    // Ids of incidents that began and ended while the machine slept.
    std::set<std::string> whileAsleep;
    // The entries of each changelog, deprecations or SDK release feed, by the feed's address.
    std::map<std::string, std::vector<ChangeEntry>> changes;
    // Dated entries each page reader found, by reader id.
    std::map<std::string, std::vector<ReaderEntry>> readerEntries;
    // Model retirement rows each page reader found, by reader id.
    std::map<std::string, std::vector<RetirementRow>> retirements;
    // The release cycles of each runtime, by runtime id.
    std::map<std::string, std::vector<Lifecycle>> lifecycles;
    // The latest reading of each domain, keyed by the domain exactly as an app lists it.
    std::map<std::string, DomainReport> domains;
    // Check results, oldest first, by endpoint text or "svc|" + app name + "|" + service.
    std::map<std::string, std::vector<CheckResult>> checks;
    // The sources that currently fail, by address, with their short failure text.
    std::map<std::string, std::string> failing;
    // When the latest pass ran.
    std::optional<Date> lastTick;
    // When the latest pass ran in which some source answered (a pass whose every fetch failed does not count).
    std::optional<Date> lastGood;
    // Whether the machine was judged offline.
    bool offline = false;
    // Ids of the attention items already notified.
    std::set<std::string> notified;
    // When each source first answered, by address. Absent in a state saved before it was kept: a source it holds
    // no data of reads as never answered.
    std::optional<std::map<std::string, Date>> firstAnswers;
    // When each source last answered with something that read, by address. Absent in a state saved before it was
    // kept.
    std::optional<std::map<std::string, Date>> lastAnswers;
    // The sources whose latest request failed in a pass that found the machine online (a failure of a pass that
    // found it offline says nothing of the source), by address; a source leaves it when it answers again.
    std::optional<std::set<std::string>> askFailed;
    // The stretches of time each source's answers speak for, by address (see source_reads.hpp). Absent in a state
    // saved before they were kept: such a state vouches for a source from its last answer on, and for no more.
    std::optional<std::map<std::string, SourceReads>> reads;
    // The verdicts that evidence once decided (a side signal showed the incident hit the app, or showed it did not),
    // by incident id, then by app name: kept so that the decision outlives the evidence (see kept_verdicts.hpp).
    // Absent in a state saved before they were kept.
    std::optional<std::map<std::string, std::map<std::string, IncidentVerdict>>> verdicts;

    // Every key is required except "lastTick", "lastGood", "firstAnswers", "lastAnswers", "askFailed", "reads" and
    // "verdicts", which are written only when present. Sets are written in sorted order.
    static constexpr auto fields = std::tuple{
        json::field("statuses", &WatchState::statuses),
        json::field("incidents", &WatchState::incidents),
        json::field("whileAsleep", &WatchState::whileAsleep),
        json::field("changes", &WatchState::changes),
        json::field("readerEntries", &WatchState::readerEntries),
        json::field("retirements", &WatchState::retirements),
        json::field("lifecycles", &WatchState::lifecycles),
        json::field("domains", &WatchState::domains),
        json::field("checks", &WatchState::checks),
        json::field("failing", &WatchState::failing),
        json::field("lastTick", &WatchState::lastTick),
        json::field("lastGood", &WatchState::lastGood),
        json::field("offline", &WatchState::offline),
        json::field("notified", &WatchState::notified),
        json::field("firstAnswers", &WatchState::firstAnswers),
        json::field("lastAnswers", &WatchState::lastAnswers),
        json::field("askFailed", &WatchState::askFailed),
        json::field("reads", &WatchState::reads),
        json::field("verdicts", &WatchState::verdicts),
    };

    friend bool operator==(const WatchState&, const WatchState&) = default;
};

// Its coding is compiled once, in watch_state.cpp, not again in every file that reads or writes one.
extern template void decodeValue<WatchState>(const json::Node&, WatchState&);
extern template json::Json encodeValue<WatchState>(const WatchState&);

}  // namespace quillmere
