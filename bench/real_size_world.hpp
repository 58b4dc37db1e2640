#pragma once

// The watched world of bench_world with bodies of the size vendors really publish: a hosted status page's summary
// of ~46 KB (80 components, live incidents with their updates, a planned maintenance) and an SDK release feed of
// ~74 KB (10 releases with ~5 KB of notes each), 90 days of history whose stored releases carry notes of that size,
// and apps with a domain and an endpoint each. A serving client answers every planned address from memory with an
// ETag, 304 to a request that names the current one; `nextGeneration` changes every body at once.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/watch/plan/watch_plan.hpp"
#include "core/watch/state/saved.hpp"
#include "watch_world.hpp"

namespace quillmere::real_world {

using namespace quillmere::bench_world;

inline std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// An ISO 8601 stamp `hours` before the bench's now, with milliseconds as the hosted pages write them.
inline std::string stampHoursAgo(int hours) {
    std::string text = iso8601(hoursAgo(hours));
    if (!text.empty() && text.back() == 'Z') text.insert(text.size() - 1, ".118");
    return text;
}

inline std::string componentJSON(const std::string& pageID, int index, const std::string& status, int generation) {
    static const std::array<std::string, 8> names = {"API",      "Dashboard",  "Webhooks",       "Payments",
                                                      "Checkout", "Auth", "Search indexing", "Background jobs"};
    const std::string name = index < 8 ? names.at(static_cast<std::size_t>(index))
                                       : "Region " + std::to_string(index) + " (" + names.at(index % 8) + ")";
    return "    {\n      \"id\": \"c" + pageID + twoDigits(index % 100) + "x\",\n      \"name\": \"" + name +
           "\",\n      \"status\": \"" + status + "\",\n      \"created_at\": \"2019-03-14T22:09:55.287Z\",\n"
           "      \"updated_at\": \"" + stampHoursAgo(20 + index + generation) + "\",\n      \"position\": " +
           std::to_string(index + 1) + ",\n      \"description\": \"Requests served by " + name +
           " in every region we run\",\n      \"showcase\": true,\n      \"start_date\": null,\n"
           "      \"group_id\": null,\n      \"page_id\": \"" + pageID + "\",\n      \"group\": false,\n"
           "      \"only_show_if_degraded\": false\n    }";
}

inline std::string incidentUpdateJSON(const std::string& incidentID, int number, const std::string& status,
                                      int hours) {
    return "        {\n          \"id\": \"u" + incidentID + std::to_string(number) + "\",\n          \"status\": \"" +
           status + "\",\n          \"body\": \"We are continuing to investigate elevated error rates on the API "
           "for a subset of requests in EU West. Retries succeed for most callers; we will post again within "
           "30 minutes.\",\n          \"incident_id\": \"" + incidentID + "\",\n          \"created_at\": \"" +
           stampHoursAgo(hours) + "\",\n          \"updated_at\": \"" + stampHoursAgo(hours) +
           "\",\n          \"display_at\": \"" + stampHoursAgo(hours) +
           "\",\n          \"affected_components\": [{\"code\": \"capi\", \"name\": \"API\", \"old_status\": "
           "\"operational\", \"new_status\": \"partial_outage\"}],\n          \"deliver_notifications\": true,\n"
           "          \"custom_tweet\": null,\n          \"tweet_id\": null\n        }";
}

inline std::string incidentJSON(const std::string& pageID, const std::string& incidentID, const std::string& name,
                                const std::string& status, int startedHours, int generation) {
    std::string updates;
    for (int update = 0; update < 4; ++update) {
        if (!updates.empty()) updates += ",\n";
        updates += incidentUpdateJSON(incidentID, update, update == 0 ? status : "investigating",
                                      startedHours - update - generation);
    }
    return "    {\n      \"id\": \"" + incidentID + "\",\n      \"name\": \"" + name + "\",\n      \"status\": \"" +
           status + "\",\n      \"created_at\": \"" + stampHoursAgo(startedHours) + "\",\n      \"updated_at\": \"" +
           stampHoursAgo(startedHours - generation) + "\",\n      \"monitoring_at\": null,\n"
           "      \"resolved_at\": null,\n      \"impact\": \"minor\",\n      \"shortlink\": \"https://stspg.io/" +
           incidentID + "\",\n      \"started_at\": \"" + stampHoursAgo(startedHours) +
           "\",\n      \"page_id\": \"" + pageID + "\",\n      \"incident_updates\": [\n" + updates +
           "\n      ],\n      \"components\": [" + componentJSON(pageID, 0, "partial_outage", generation) + "]\n    }";
}

// A hosted status page's summary of ~46 KB. Generation 1 differs from 0 in its stamps and one component's status.
inline std::string statusSummary(int vendor, int generation) {
    const std::string id = vendorID(vendor);
    const std::string pageID = "p" + std::to_string(vendor) + "q";
    std::string components;
    for (int index = 0; index < 80; ++index) {
        if (!components.empty()) components += ",\n";
        const bool troubled = index == 0 || (generation == 1 && index == 5);
        components += componentJSON(pageID, index, troubled ? "partial_outage" : "operational", generation);
    }
    const std::string incidents =
        incidentJSON(pageID, "i" + std::to_string(vendor) + "a", "Elevated error rates on the API", "identified", 3,
                     generation) +
        ",\n" + incidentJSON(pageID, "i" + std::to_string(vendor) + "b", "Delayed webhooks", "monitoring", 6, generation);
    const std::string maintenance = incidentJSON(pageID, "m" + std::to_string(vendor), "Database upgrade",
                                                 "scheduled", -30, generation);
    return "{\n  \"page\": {\n    \"id\": \"" + pageID + "\",\n    \"name\": \"Vendor " + std::to_string(vendor) +
           "\",\n    \"url\": \"https://status." + id + ".example\",\n    \"time_zone\": \"Etc/UTC\",\n"
           "    \"updated_at\": \"" + stampHoursAgo(1 - generation) + "\"\n  },\n  \"components\": [\n" + components +
           "\n  ],\n  \"incidents\": [\n" + incidents + "\n  ],\n  \"scheduled_maintenances\": [\n" + maintenance +
           "\n  ],\n  \"status\": {\n    \"indicator\": \"minor\",\n    \"description\": \"Partially Degraded "
           "Service\"\n  }\n}\n";
}

// Release notes of ~5 KB in the shape release tooling writes them: a few headed lists of changes with commit links
// and code spans; every fifth minor version opens with a breaking line naming a removed call.
inline std::string releaseNotes(const std::string& repo, int minor) {
    std::string notes;
    if (minor % 5 == 0) {
        notes += "<h3>Breaking Changes</h3>\n<ul>\n<li>\u26A0\uFE0F Removed <code>client.legacyCall" +
                 std::to_string(minor) + "()</code>; use <code>client.call()</code>.</li>\n</ul>\n";
    }
    static const std::array<std::string, 3> headings = {"Minor Changes", "Patch Changes", "Documentation"};
    for (const auto& heading : headings) {
        notes += "<h3>" + heading + "</h3>\n<ul>\n";
        for (int item = 0; item < 8; ++item) {
            const std::string commit = std::to_string(1000000 + minor * 97 + item * 13);
            notes += "<li><a class=\"commit-link\" href=\"https://github.com/" + repo + "/commit/" + commit +
                     "\"><tt>" + commit + "</tt></a> Handle retries of <code>client.requests.list()</code> when the "
                     "server closes the connection early, and keep the pagination cursor (#" +
                     std::to_string(4000 + item) + ").</li>\n";
        }
        notes += "</ul>\n";
    }
    return notes;
}

inline std::string escapedMarkup(const std::string& html) {
    std::string escaped;
    escaped.reserve(html.size() + html.size() / 4);
    for (const char c : html) {
        switch (c) {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The newest minor release the feeds name; generation 1 adds one newer.
inline constexpr int newestMinor = historyDays / 3;

// An SDK's release feed of ~74 KB: the 10 newest releases (generation 1: one newer on top).
inline std::string releaseFeed(int vendor, int generation) {
    const std::string id = vendorID(vendor);
    const std::string repo = id + "/" + id + "-node";
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\" "
                       "xmlns:media=\"http://search.yahoo.com/mrss/\" xml:lang=\"en-US\">\n  <id>tag:github.com,2008:"
                       "https://github.com/" + repo + "/releases</id>\n  <link type=\"text/html\" rel=\"alternate\" "
                       "href=\"https://github.com/" + repo + "/releases\"/>\n  <title>Release notes from " + id +
                       "-node</title>\n  <updated>" + iso8601(hoursAgo(1 - generation)) + "</updated>\n";
    const int top = newestMinor + generation;
    for (int minor = top; minor > top - 10; --minor) {
        const std::string tag = "v4." + std::to_string(minor) + ".0";
        const int age = (newestMinor - minor) * 72 + 1;
        body += "  <entry>\n    <id>tag:github.com,2008:Repository/31234" + std::to_string(vendor) + "/" + tag +
                "</id>\n    <updated>" + iso8601(hoursAgo(age)) + "</updated>\n    <link rel=\"alternate\" "
                "type=\"text/html\" href=\"https://github.com/" + repo + "/releases/tag/" + tag + "\"/>\n    <title>" +
                id + "-sdk " + tag + "</title>\n    <content type=\"html\">" +
                escapedMarkup(releaseNotes(repo, minor)) + "</content>\n    <author>\n      <name>github-actions[bot]"
                "</name>\n    </author>\n    <media:thumbnail height=\"30\" width=\"30\" url=\"https://avatars."
                "githubusercontent.com/in/15368?s=60&amp;v=4\"/>\n  </entry>\n";
    }
    return body + "</feed>\n";
}

inline constexpr std::string_view endpointPrefix = "https://api.app-";

// bench_world's apps, each with a domain and an endpoint of its own.
inline std::vector<WatchedApp> apps() {
    auto made = bench_world::apps();
    for (std::size_t a = 0; a < made.size(); ++a) {
        made[a].domains = {"app-" + std::to_string(a) + ".example"};
        made[a].endpoints = {std::string(endpointPrefix) + std::to_string(a) + ".example/health"};
    }
    return made;
}

// bench_world's 90 days of history with notes of real size on every stored release.
inline WatchState history() {
    WatchState made = bench_world::history();
    for (auto& [feed, entries] : made.changes) {
        for (auto& entry : entries) {
            const auto dot = entry.version->find('.', 2);
            const int minor = std::stoi(entry.version->substr(2, dot - 2));
            const std::string repo = entry.service.vendorID().value_or("") + "/" +
                                     entry.service.vendorID().value_or("") + "-node";
            entry.html = releaseNotes(repo, minor);
        }
    }
    return made;
}

// Serves every planned address of the world from memory, in two generations of bodies.
class ServingClient final : public HTTPClient {
public:
    explicit ServingClient(const Catalogue& catalogue) {
        for (int v = 0; v < vendorCount; ++v) {
            const Vendor& vendor = catalogue.vendors.at(static_cast<std::size_t>(v));
            bodies_[vendor.status.url] = {statusSummary(v, 0), statusSummary(v, 1)};
            const auto& sdk = vendor.sdks->front();
            bodies_[sdk.releasesFeed(std::string(defaultCodeHost))] = {releaseFeed(v, 0), releaseFeed(v, 1)};
        }
    }

    HTTPResult get(const std::string& url, const HTTPHeaders& headers) override {
        const auto found = bodies_.find(url);
        // The apps' own endpoints are healthy; every other address (the domain reader's) is not served.
        if (found == bodies_.end()) return HTTPResponse(url.starts_with(endpointPrefix) ? 200 : 404, {}, {}, 0);
        const int generation = generation_.load();
        const std::string etag = "W/\"g" + std::to_string(generation) + "\"";
        const auto asked = headers.find("If-None-Match");
        if (asked != headers.end() && asked->second == etag) return HTTPResponse(304, {{"etag", etag}}, {}, 180);
        const std::string& body = found->second.at(static_cast<std::size_t>(generation));
        // Copied as a client's receive buffer would be, in one block: a copy char by char would be counted in the
        // pass's time.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
        return HTTPResponse(200, {{"etag", etag}}, Bytes(bytes, bytes + body.size()));
    }

    // Every body changes: the next requests are answered with the other generation.
    void nextGeneration() { generation_.store(1 - generation_.load()); }

    // The bodies of the current generation, by address.
    std::map<std::string, std::string> currentBodies() const {
        std::map<std::string, std::string> current;
        for (const auto& [url, both] : bodies_) current[url] = both.at(static_cast<std::size_t>(generation_.load()));
        return current;
    }

private:
    std::map<std::string, std::array<std::string, 2>> bodies_;
    std::atomic<int> generation_{0};
};

// The saved record after one pass over every source: the apps, the watch state and the fetcher's records.
inline Saved savedAfterOnePass() {
    const auto vendors = std::make_shared<const Catalogue>(catalogue());
    const auto client = std::make_shared<ServingClient>(*vendors);
    Watcher watcher{vendors, client, std::make_shared<NoCertificates>(), Calendar::utc(), [] { return now; },
                    real_world::history(), {}, {}, historyDays};
    Saved saved;
    saved.apps = real_world::apps();
    watcher.tick(saved.apps, now, std::nullopt, true, false, {}, Calendar::utc());
    saved.watch = watcher.state();
    saved.sources = watcher.sourceStates();
    return saved;
}

}  // namespace quillmere::real_world
