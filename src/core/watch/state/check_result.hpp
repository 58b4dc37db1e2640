#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"

namespace quillmere {

// One check of an app's own endpoint or of a connected service, or one run of equal results of such
// checks. A single check has neither `from` nor `count`; a run has both, with `count` 2 or more.
struct CheckResult {
    // The moment of the check; for a run, of its latest check.
    Date at{};
    // Whether the check passed (for an endpoint, the answer's status was below 400).
    bool ok = false;
    // The answer's HTTP status; absent when the request failed without an answer.
    std::optional<int> status;
    // How long the request took, in whole milliseconds.
    std::int64_t milliseconds = 0;
    // For a run: the moment of its first check.
    std::optional<Date> from;
    // For a run: how many checks it stands for.
    std::optional<std::int64_t> count;

    // The moment the result, or the run, began: `from`, else `at`.
    Date start() const { return from.value_or(at); }

    // Keys are the field names; "status", "from" and "count" are left out when absent.
    static constexpr auto fields = std::tuple{
        json::field("at", &CheckResult::at),
        json::field("ok", &CheckResult::ok),
        json::field("status", &CheckResult::status),
        json::field("milliseconds", &CheckResult::milliseconds),
        json::field("from", &CheckResult::from),
        json::field("count", &CheckResult::count),
    };

    friend bool operator==(const CheckResult&, const CheckResult&) = default;
};

// The fields, and a run's count of at least two: a stored count below that is refused like any other wrong value.
void decodeValue(const json::Node& node, CheckResult& out);

}  // namespace quillmere

template <>
struct std::hash<quillmere::CheckResult> : quillmere::FieldsHash<quillmere::CheckResult> {};
