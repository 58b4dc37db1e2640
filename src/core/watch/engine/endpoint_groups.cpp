/*
 * Groups endpoints by the host they are sent to and runs indexed work on a bounded number of
 * threads. One group can serve as one index of sideBySide's work.
 */
#include "core/watch/engine/endpoint_groups.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <system_error>
#include <thread>

#include "core/fetch/http/http_url.hpp"

namespace quillmere {

std::vector<std::vector<std::string>> endpointsByHost(const std::vector<WatchedApp>& apps) {
    std::vector<std::vector<std::string>> groups;
    std::map<std::string, std::size_t> groupOfHost;
    for (const auto& app : apps) {
        for (const auto& endpoint : app.endpoints) {
            const auto origin = httpOrigin(endpoint);
            // Every endpoint that does not parse gets the empty host, so all such endpoints share
            // one group.
            const std::string host = origin ? origin->host : std::string();
            // The new index is groups.size() and is taken only at a host's first appearance, so
            // groups keep first-appearance order.
            const auto [found, added] = groupOfHost.try_emplace(host, groups.size());
            if (added) groups.emplace_back();
            groups[found->second].push_back(endpoint);
        }
    }
    return groups;
}

void sideBySide(std::size_t count, std::size_t most, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        // The atomic fetch-and-increment hands each index to exactly one worker.
        for (std::size_t index = next++; index < count; index = next++) work(index);
    };
    // Examples: most 0 with count 5 gives one worker; most 8 with count 3 gives three; count 0
    // gives none, and the caller's loop does nothing.
    const std::size_t workers = std::min(std::max<std::size_t>(most, 1), count);
    std::vector<std::thread> helpers;
    for (std::size_t started = 1; started < workers; ++started) {
        try {
            helpers.emplace_back(worker);
        } catch (const std::system_error&) {
            break;
        }
    }
    worker();
    // Joining before returning keeps `next` and `work`, which the helpers capture by reference,
    // alive while they run.
    for (auto& helper : helpers) helper.join();
}

}  // namespace quillmere
