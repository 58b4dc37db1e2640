#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/coding/fields.hpp"
#include "core/model/date.hpp"
#include "core/model/stack/code_location.hpp"
#include "core/stack/deadlines/deadline_kind.hpp"

namespace quillmere {

// How a date kept from an earlier reading stands: what gives it is not read now.
struct EarlierReading {
    // When the reading that gave the date was; absent when that isn't known.
    std::optional<Date> readAt;
    // Asked since and couldn't be read (or the machine is offline); otherwise not asked since.
    bool failedSince = false;

    // "readAt" is left out when absent.
    static constexpr auto fields = std::tuple{
        json::field("readAt", &EarlierReading::readAt),
        json::field("failedSince", &EarlierReading::failedSince),
    };

    friend bool operator==(const EarlierReading&, const EarlierReading&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::EarlierReading> : quillmere::FieldsHash<quillmere::EarlierReading> {};

namespace quillmere {

// One dated obligation that needs the user before a known day, identified by `id()`.
struct Deadline {
    DeadlineKind kind = DeadlineKind::modelRetirement;
    // The name of the app it belongs to; absent for one that concerns every app.
    std::optional<std::string> app;
    // What falls due: the model id, the runtime's name and cycle, the host, the domain or the requirement.
    std::string subject;
    // The day it falls due (noon UTC for dates read from day strings).
    Date date{};
    // How firm the date is: "exact", or a retirement row's own qualifier.
    std::string qualifier;
    // Where the date comes from, as an address the user can open; may be empty.
    std::string source;
    // The places in the app's code that make it the app's concern.
    std::vector<CodeLocation> evidence;
    // The recommended replacement model, or a domain's registrar.
    std::optional<std::string> replacement;
    // A certificate whose issuer renews it automatically.
    bool renewsItself = false;
    // For a date kept from an earlier reading because what gives it is not read now, when that reading was and
    // what happened since (Lines::deadlineReading words it).
    std::optional<EarlierReading> unconfirmed = std::nullopt;

    // The kind's raw text, ":", the app (or "*" without one), ":" and the subject,
    // for example "modelRetirement:Notes:gpt-4o".
    std::string id() const;

    // Keys are the field names; "app", "replacement" and "unconfirmed" are left out when absent.
    static constexpr auto fields = std::tuple{
        json::field("kind", &Deadline::kind),
        json::field("app", &Deadline::app),
        json::field("subject", &Deadline::subject),
        json::field("date", &Deadline::date),
        json::field("qualifier", &Deadline::qualifier),
        json::field("source", &Deadline::source),
        json::field("evidence", &Deadline::evidence),
        json::field("replacement", &Deadline::replacement),
        json::field("renewsItself", &Deadline::renewsItself),
        json::field("unconfirmed", &Deadline::unconfirmed),
    };

    friend bool operator==(const Deadline&, const Deadline&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::Deadline> : quillmere::FieldsHash<quillmere::Deadline> {};
