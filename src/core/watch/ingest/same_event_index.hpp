#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/model/date.hpp"
#include "core/model/status/incident.hpp"

namespace quillmere {

// The stored incidents of one vendor by link and by title with start, so that the copies of an event stored under
// other ids are found without going through every stored incident. Only incidents that share a link or a title
// (starting within `span` either way) with the one asked about are candidates; the caller decides which of them,
// if any, is the same event. The index follows the incidents the caller changes or adds through `update`.
class SameEventIndex {
public:
    SameEventIndex(const std::map<std::string, Incident>& incidents, std::string vendor, std::chrono::milliseconds span);

    // The first key, in key order, of the vendor's stored incidents with the same link as `incident`, or with its
    // title and a start within the span of its start, that `accepts` takes; nothing when there is none.
    std::optional<std::string> first(const Incident& incident,
                                     const std::function<bool(const std::string& key)>& accepts) const;

    // Whether `incident` is of the vendor the index holds (only such an incident can be asked about).
    bool covers(const Incident& incident) const { return incident.vendor == vendor_; }

    // The incident stored under `key` is now `incident` (added or changed).
    void update(const std::string& key, const Incident& incident);

private:
    struct Indexed {
        std::optional<std::string> link;
        std::string title;
        Date started{};
    };

    void add(const std::string& key, const Indexed& entry);
    void remove(const std::string& key, const Indexed& entry);

    std::string vendor_;
    std::chrono::milliseconds span_;
    std::map<std::string, Indexed> indexed_;
    std::map<std::string, std::set<std::string>> byLink_;
    std::map<std::string, std::multimap<Date, std::string>> byTitle_;
};

}  // namespace quillmere
