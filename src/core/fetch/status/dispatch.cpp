#include <string>

#include "core/fetch/status/status_parser.hpp"

namespace quillmere::StatusParser {

Result<VendorStatus, StatusParseError> parse(std::string_view kind, std::string_view vendor, std::string_view url,
                                             std::string_view body, std::optional<std::string_view> history,
                                             Date now) {
    if (kind == "statuspage") return statuspage(vendor, body, history);
    if (kind == "gcp-incidents") return gcp(vendor, url, body, now);
    if (kind == "aws-health") return aws(vendor, body);
    if (kind == "apple-js") return apple(vendor, body);
    if (kind == "slack") return slack(vendor, body);
    if (kind == "heroku") return heroku(vendor, body);
    if (kind == "rss" || kind == "atom") return feed(vendor, body, now);
    if (kind == "page") return page(vendor, body);
    return quillmere::Failure{StatusParseError::notUnderstood("unknown status kind " + std::string(kind))};
}

}  // namespace quillmere::StatusParser
