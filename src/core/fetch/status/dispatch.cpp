#include <string>

#include "core/fetch/status/status_kinds.hpp"
#include "core/fetch/status/status_parser.hpp"

namespace quillmere::StatusParser {

Result<VendorStatus, StatusParseError> parse(std::string_view kind, std::string_view vendor, std::string_view url,
                                             std::string_view body, std::optional<std::string_view> history,
                                             Date now) {
    const StatusKind* reader = statusKind(kind);
    if (reader == nullptr)
        return quillmere::Failure{StatusParseError::notUnderstood("unknown status kind " + std::string(kind))};
    return reader->read(SourceBody{vendor, url, body, history, now});
}

}  // namespace quillmere::StatusParser
