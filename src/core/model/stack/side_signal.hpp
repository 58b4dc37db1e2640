#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/model/coding/enum_cases.hpp"
#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/read_window.hpp"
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
    // The window of the read this signal is one part of, when it came of a read over a window (a workflow-runs
    // read): that read looked at all of it and at nothing outside it, so what it did not see there did not happen
    // then, and of other times it says nothing. Absent for a signal that speaks only of its own span.
    std::optional<ReadWindow> window = std::nullopt;

    static constexpr auto fields = std::tuple{
        json::field("app", &SideSignal::app),
        json::field("service", &SideSignal::service),
        json::field("outcome", &SideSignal::outcome),
        json::field("from", &SideSignal::from),
        json::field("to", &SideSignal::to),
        json::field("detail", &SideSignal::detail),
        json::field("window", &SideSignal::window),
    };

    friend bool operator==(const SideSignal&, const SideSignal&) = default;
};

inline constexpr EnumCases<SideSignal::Outcome, std::string_view, 3> sideSignalOutcomeCases{"Outcome", {{
    {SideSignal::Outcome::failed, "failed"},
    {SideSignal::Outcome::passed, "passed"},
    {SideSignal::Outcome::noActivity, "noActivity"},
}}};
constexpr const auto& casesOf(SideSignal::Outcome) { return sideSignalOutcomeCases; }

}  // namespace quillmere

template <>
struct std::hash<quillmere::ReadWindow> : quillmere::FieldsHash<quillmere::ReadWindow> {};
template <>
struct std::hash<quillmere::SideSignal> : quillmere::FieldsHash<quillmere::SideSignal> {};
