#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "core/model/coding/variant_cases.hpp"

namespace quillmere {

// Whether one vendor incident affects one app, with one complete sentence saying why.
struct IncidentVerdict {
    // Evidence shows the incident hits the app.
    struct Affecting {
        std::string reason;
        friend bool operator==(const Affecting&, const Affecting&) = default;
    };
    // The incident touches services the app uses and nothing shows either way.
    struct MightHave {
        std::string reason;
        friend bool operator==(const MightHave&, const MightHave&) = default;
    };
    // The incident does not touch the app, or evidence shows the app was unaffected.
    struct NotYou {
        std::string reason;
        friend bool operator==(const NotYou&, const NotYou&) = default;
    };

    std::variant<Affecting, MightHave, NotYou> value;

    // {"affecting":{"_0":reason}}, {"mightHave":{"_0":reason}} or {"notYou":{"_0":reason}}.
    static constexpr auto cases = json::variantCases(
        &IncidentVerdict::value, json::variantCase<Affecting>("affecting", json::field("_0", &Affecting::reason)),
        json::variantCase<MightHave>("mightHave", json::field("_0", &MightHave::reason)),
        json::variantCase<NotYou>("notYou", json::field("_0", &NotYou::reason)));

    static IncidentVerdict affecting(std::string reason) { return {Affecting{std::move(reason)}}; }
    static IncidentVerdict mightHave(std::string reason) { return {MightHave{std::move(reason)}}; }
    static IncidentVerdict notYou(std::string reason) { return {NotYou{std::move(reason)}}; }

    // "affecting you", "might have" or "not you".
    std::string_view word() const;
    // The carried sentence, whatever the case.
    const std::string& reason() const;
    bool isAffecting() const { return std::holds_alternative<Affecting>(value); }
    bool isNotYou() const { return std::holds_alternative<NotYou>(value); }

    // By case first, then by reason.
    friend bool operator==(const IncidentVerdict&, const IncidentVerdict&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::IncidentVerdict> : quillmere::CasesHash<quillmere::IncidentVerdict> {};
