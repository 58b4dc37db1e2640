#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"

namespace quillmere {

// One piece of evidence from outside a vendor's status page about one app over a span of time:
// workflow runs that failed or passed, or what a recorded check found. Kept in memory only.
struct SideSignal {
    enum class Outcome {
        // Something of the app's failed in the span.
        failed,
        // It ran in the span and passed.
        passed,
        // Nothing ran in the span: no evidence either way.
        noActivity,
    };

    // The watched app's name.
    std::string app;
    // The service the signal concerns; absent when it concerns no one service.
    std::optional<ServiceRef> service;
    Outcome outcome = Outcome::noActivity;
    Date from{};
    Date to{};
    // One complete sentence for the user saying what was seen.
    std::string detail;

    static constexpr auto fields = std::tuple{
        json::field("app", &SideSignal::app),
        json::field("service", &SideSignal::service),
        json::field("outcome", &SideSignal::outcome),
        json::field("from", &SideSignal::from),
        json::field("to", &SideSignal::to),
        json::field("detail", &SideSignal::detail),
    };

    friend bool operator==(const SideSignal&, const SideSignal&) = default;
};

// The exact case name gives the case (case-sensitive); anything else gives none.
std::optional<SideSignal::Outcome> sideSignalOutcomeFromRawValue(std::string_view rawValue);
std::string_view rawValue(SideSignal::Outcome outcome);

void decodeValue(const json::Node& node, SideSignal::Outcome& out);
json::Json encodeValue(SideSignal::Outcome outcome);

}  // namespace quillmere

template <>
struct std::hash<quillmere::SideSignal> : quillmere::FieldsHash<quillmere::SideSignal> {};
