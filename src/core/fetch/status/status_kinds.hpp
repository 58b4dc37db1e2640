#pragma once

// The status kinds: one row per kind a catalogue's status source may name, with the reader that reads
// it. Dispatch (StatusParser::parse), the catalogue checks (through catalogue_readers.hpp) and the tests
// all read this one table, so a new kind is one row here plus its reader.

#include <optional>
#include <span>
#include <string_view>

#include "core/model/date.hpp"
#include "core/model/result.hpp"
#include "core/model/status/status_parse_error.hpp"
#include "core/model/status/vendor_status.hpp"

namespace quillmere::StatusParser {

// What a status source gave and what its readers may need besides the body: the source's own address,
// the text of its history feed and the time the body is judged at. Each reader takes what it uses.
struct SourceBody {
    std::string_view vendor;
    std::string_view url;
    std::string_view body;
    std::optional<std::string_view> history;
    Date now;
};

using StatusReader = Result<VendorStatus, StatusParseError> (*)(const SourceBody& source);

struct StatusKind {
    std::string_view name;  // matched exactly (whole text, same case)
    StatusReader read;
};

// Every status kind, in the order they were added.
std::span<const StatusKind> statusKinds();

// The row of the kind with exactly this name, or null.
const StatusKind* statusKind(std::string_view name);

}  // namespace quillmere::StatusParser
