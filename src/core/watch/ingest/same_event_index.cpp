#include "core/watch/ingest/same_event_index.hpp"

#include <algorithm>
#include <utility>

namespace quillmere {

SameEventIndex::SameEventIndex(const std::map<std::string, Incident>& incidents, std::string vendor,
                               std::chrono::milliseconds span)
    : vendor_(std::move(vendor)), span_(span) {
    for (const auto& [key, incident] : incidents) update(key, incident);
}

std::optional<std::string> SameEventIndex::first(const Incident& incident,
                                                 const std::function<bool(const std::string& key)>& accepts) const {
    if (incident.vendor != vendor_) return std::nullopt;
    std::optional<std::string> found;
    const auto consider = [&](const std::string& key) {
        if ((!found || key < *found) && accepts(key)) found = key;
    };
    if (incident.url) {
        if (const auto linked = byLink_.find(*incident.url); linked != byLink_.end()) {
            // In key order, so the first taken is the least.
            const auto taken = std::ranges::find_if(linked->second, accepts);
            if (taken != linked->second.end()) found = *taken;
        }
    }
    if (const auto titled = byTitle_.find(incident.title); titled != byTitle_.end()) {
        const auto first = titled->second.lower_bound(movedBy(incident.started, -span_));
        const auto last = titled->second.upper_bound(movedBy(incident.started, span_));
        for (auto at = first; at != last; ++at) consider(at->second);
    }
    return found;
}

void SameEventIndex::update(const std::string& key, const Incident& incident) {
    if (const auto old = indexed_.find(key); old != indexed_.end()) {
        remove(key, old->second);
        indexed_.erase(old);
    }
    if (incident.vendor != vendor_) return;
    Indexed entry{incident.url, incident.title, incident.started};
    add(key, entry);
    indexed_.emplace(key, std::move(entry));
}

void SameEventIndex::add(const std::string& key, const Indexed& entry) {
    if (entry.link) byLink_[*entry.link].insert(key);
    byTitle_[entry.title].emplace(entry.started, key);
}

void SameEventIndex::remove(const std::string& key, const Indexed& entry) {
    if (entry.link) {
        const auto linked = byLink_.find(*entry.link);
        linked->second.erase(key);
        if (linked->second.empty()) byLink_.erase(linked);
    }
    const auto titled = byTitle_.find(entry.title);
    auto& starts = titled->second;
    const auto [first, last] = starts.equal_range(entry.started);
    const auto found = std::find_if(first, last, [&](const auto& item) { return item.second == key; });
    if (found != last) starts.erase(found);
    if (starts.empty()) byTitle_.erase(titled);
}

}  // namespace quillmere
