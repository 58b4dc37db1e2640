#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/coding/variant_cases.hpp"
#include "core/model/stack/code_location.hpp"

namespace quillmere {

// Whether one release or changelog entry breaks one app.
struct ChangeVerdict {
    // A breaking line of the entry (`quote`) names a symbol that the app's code uses at the places in `at`.
    struct BreaksYou {
        std::string quote;
        std::string symbol;
        std::vector<CodeLocation> at;
        friend bool operator==(const BreaksYou&, const BreaksYou&) = default;
    };
    // The entry may affect the app and the user should read it.
    struct NeedsLook {
        std::string reason;
        friend bool operator==(const NeedsLook&, const NeedsLook&) = default;
    };
    // The entry does not touch the app.
    struct DoesntTouch {
        std::string reason;
        friend bool operator==(const DoesntTouch&, const DoesntTouch&) = default;
    };

    std::variant<BreaksYou, NeedsLook, DoesntTouch> value;

    // {"breaksYou":{"quote":..,"symbol":..,"at":[..]}}, {"needsLook":{"_0":reason}} or
    // {"doesntTouch":{"_0":reason}}.
    static constexpr auto cases = json::variantCases(
        &ChangeVerdict::value,
        json::variantCase<BreaksYou>("breaksYou", json::field("quote", &BreaksYou::quote),
                                     json::field("symbol", &BreaksYou::symbol), json::field("at", &BreaksYou::at)),
        json::variantCase<NeedsLook>("needsLook", json::field("_0", &NeedsLook::reason)),
        json::variantCase<DoesntTouch>("doesntTouch", json::field("_0", &DoesntTouch::reason)));

    static ChangeVerdict breaksYou(std::string quote, std::string symbol, std::vector<CodeLocation> at) {
        return {BreaksYou{std::move(quote), std::move(symbol), std::move(at)}};
    }
    static ChangeVerdict needsLook(std::string reason) { return {NeedsLook{std::move(reason)}}; }
    static ChangeVerdict doesntTouch(std::string reason) { return {DoesntTouch{std::move(reason)}}; }

    // "Breaks you", "Needs a look" or "Doesn't touch you".
    std::string_view word() const;

    // By case first, then by the carried values in order.
    friend bool operator==(const ChangeVerdict&, const ChangeVerdict&) = default;
};

}  // namespace quillmere

template <>
struct std::hash<quillmere::ChangeVerdict> : quillmere::CasesHash<quillmere::ChangeVerdict> {};
