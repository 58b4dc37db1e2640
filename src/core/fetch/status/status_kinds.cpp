/*
 * Holds the single table that pairs each status kind name with its reader, plus lookups over it.
 * Each lambda adapts SourceBody to the arguments its reader takes. "rss" and "atom" share
 * readFeed.
 */
#include "core/fetch/status/status_kinds.hpp"

#include <algorithm>
#include <array>

#include "core/fetch/status/status_parser.hpp"

namespace quillmere::StatusParser {
namespace {

Result<VendorStatus, StatusParseError> readFeed(const SourceBody& source) {
    return feed(source.vendor, source.body, source.now);
}

// Captureless lambdas convert to the StatusReader function pointer, which keeps the table
// constexpr.
constexpr auto table = std::to_array<StatusKind>({
    {"statuspage", [](const SourceBody& s) { return statuspage(s.vendor, s.body, s.history); }},
    {"gcp-incidents", [](const SourceBody& s) { return gcp(s.vendor, s.url, s.body, s.now); }},
    {"aws-health", [](const SourceBody& s) { return aws(s.vendor, s.body); }},
    {"apple-js", [](const SourceBody& s) { return apple(s.vendor, s.body); }},
    {"slack", [](const SourceBody& s) { return slack(s.vendor, s.body); }},
    {"heroku", [](const SourceBody& s) { return heroku(s.vendor, s.body); }},
    {"rss", readFeed},
    {"atom", readFeed},
    {"page", [](const SourceBody& s) { return page(s.vendor, s.body); }},
});

}  // namespace

std::span<const StatusKind> statusKinds() { return table; }

const StatusKind* statusKind(std::string_view name) {
    // A linear search by exact name; if a name were listed twice, its first row would win.
    const auto found = std::find_if(table.begin(), table.end(), [name](const StatusKind& kind) { return kind.name == name; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace quillmere::StatusParser
