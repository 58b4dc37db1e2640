// A plain status web page, read only for an all-clear sentence. It never reports an outage: a page
// without one of the known sentences is simply not understood.

#include <array>
#include <string>

#include "core/fetch/status/status_parser.hpp"
#include "core/model/text/html.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {

namespace {

constexpr std::array<std::string_view, 4> allClearPhrases{
    "all systems operational",
    "all services are online",
    "all systems are operational",
    "all services operational",
};

}  // namespace

Result<VendorStatus, StatusParseError> page(std::string_view vendor, std::string_view body) {
    const std::string pageText = text::lowercase(HTML::text(body));
    VendorStatus status;
    status.vendor = std::string(vendor);
    status.listsIncidents = false;
    for (const auto phrase : allClearPhrases) {
        if (pageText.find(phrase) != std::string::npos) {
            status.description = "All systems operational";
            status.understood = true;
            break;
        }
    }
    return status;
}

}  // namespace quillmere::StatusParser
