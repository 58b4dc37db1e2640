/*
 * Turns side signals into known stretches and sums them per source over a range. stretches orders
 * one source's signals by their end and notes each with ReadStretches as an answer from its
 * earlier end to its later, going on goesOnFor past it. over groups signals by app and service
 * description, skips sources with no non-failed signal, and counts each remaining one as known
 * over all of [from, min(to, now)), part of it or none.
 */
#include "core/watch/items/side_reads.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace quillmere::SideReads {

std::vector<ReadStretch> stretches(const std::vector<SideSignal>& signals, Date now) {
    std::vector<const SideSignal*> ordered;
    for (const SideSignal& signal : signals) ordered.push_back(&signal);
    // Stable, so signals that end at the same moment are noted in their input order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const SideSignal* a, const SideSignal* b) { return a->to < b->to; });
    SourceReads reads;
    for (const SideSignal* signal : ordered) {
        // std::min keeps a signal whose from is after its to as the single moment to.
        ReadStretches::noteAnswer(reads, std::min(signal->from, signal->to), signal->to, movedBy(signal->to, goesOnFor));
    }
    return ReadStretches::asOf(reads, now);
}

RangeKnown over(const std::vector<SideSignal>& signals, Date from, Date to, Date now) {
    std::map<std::pair<std::string, std::string>, std::vector<SideSignal>> bySource;
    for (const SideSignal& signal : signals) {
        bySource[{signal.app, signal.service ? signal.service->description() : std::string()}].push_back(signal);
    }
    RangeKnown range;
    const Date end = std::min(to, now);
    bool allAtEnd = true;
    std::optional<Date> since;
    for (const auto& [source, ofSource] : bySource) {
        // What reports only failures (an endpoint's checks) never says that anything was read.
        const bool vouches = std::any_of(ofSource.begin(), ofSource.end(), [](const SideSignal& signal) {
            return signal.outcome != SideSignal::Outcome::failed;
        });
        if (!vouches) continue;
        const std::vector<ReadStretch> known = stretches(ofSource, now);
        ++range.services;
        range.readBefore = range.readBefore || (!known.empty() && known.front().from < end);
        if (ReadStretches::cover(known, from, end)) {
            ++range.whole;
        } else if (ReadStretches::touch(known, from, end)) {
            ++range.part;
        }
        // No start is sought for an empty range, which also stops `since` being set.
        const auto start = end > from ? ReadStretches::since(known, end) : std::nullopt;
        if (!start) allAtEnd = false;
        else since = since ? std::max(*since, *start) : *start;
    }
    // `since` is the latest start from which every vouching source is known up to end; it is kept
    // only when every source has one and that start falls after from.
    if (allAtEnd && since && *since > from && range.services > 0) range.since = since;
    return range;
}

}  // namespace quillmere::SideReads
