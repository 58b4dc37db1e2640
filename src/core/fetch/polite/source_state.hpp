#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// What the fetcher remembers about one polled address: validators to send back, when it was last
// asked and answered, the hash of its last body, and how long to stay away after failures.
// A new record has every optional absent and no failures.
struct SourceState {
    std::optional<std::string> etag;          // last "etag" of a 2xx answer, sent as "If-None-Match"
    std::optional<std::string> lastModified;  // last "last-modified" of a 2xx answer, sent as "If-Modified-Since"
    std::optional<Date> lastAttempt;          // when a request was last started
    std::optional<Date> lastSuccess;          // when it last answered 2xx or 304
    std::optional<Date> lastChanged;          // when a 2xx body last differed from the stored hash
    std::optional<std::int64_t> bodyHash;     // hash of the last 2xx body
    std::int64_t failures = 0;                // failures in a row; 0 after any 2xx or 304
    std::optional<std::string> lastError;     // short message of the last failure
    std::optional<Date> notBefore;            // back-off: not due before this time
    std::optional<double> maxAge;             // "max-age" seconds of the last answer's "cache-control"
    std::optional<std::int64_t> lastWireBytes;  // wire bytes of the last 2xx answer

    // Whether a conditional request can be made.
    bool hasValidators() const { return etag.has_value() || lastModified.has_value(); }

    // Keys are the field names; "failures" is required, every other key optional and left out when absent.
    static constexpr auto fields = std::tuple{
        json::field("etag", &SourceState::etag),
        json::field("lastModified", &SourceState::lastModified),
        json::field("lastAttempt", &SourceState::lastAttempt),
        json::field("lastSuccess", &SourceState::lastSuccess),
        json::field("lastChanged", &SourceState::lastChanged),
        json::field("bodyHash", &SourceState::bodyHash),
        json::field("failures", &SourceState::failures),
        json::field("lastError", &SourceState::lastError),
        json::field("notBefore", &SourceState::notBefore),
        json::field("maxAge", &SourceState::maxAge, json::wholeSeconds),
        json::field("lastWireBytes", &SourceState::lastWireBytes),
    };

    friend bool operator==(const SourceState&, const SourceState&) = default;
};

// Its coding is compiled once, in source_state.cpp, not again in every file that reads or writes one.
extern template void decodeValue<SourceState>(const json::Node&, SourceState&);
extern template json::Json encodeValue<SourceState>(const SourceState&);

}  // namespace quillmere
