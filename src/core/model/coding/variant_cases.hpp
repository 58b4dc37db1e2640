#pragma once

// Enums with values coded from one table of their cases. The record holds a std::variant of one small
// struct per case; the table names each case's stored key and the fields of its payload, in the order
// of the variant's alternatives, and decoding, encoding and hashing are all built from it:
//
//     struct Verdict {
//         struct Affecting { std::string reason; };
//         struct Quoted { std::string quote; std::int64_t line = 0; };
//         std::variant<Affecting, Quoted> value;
//
//         static constexpr auto cases = json::variantCases(&Verdict::value,
//             json::variantCase<Affecting>("affecting", json::field("_0", &Affecting::reason)),
//             json::variantCase<Quoted>("quoted", json::field("quote", &Quoted::quote),
//                                       json::field("line", &Quoted::line)));
//     };
//     template <> struct std::hash<quillmere::Verdict> : quillmere::CasesHash<quillmere::Verdict> {};
//
// A value is stored as {"caseName": payload}: the payload has "_0", "_1"... for unlabelled values and
// labels for labelled ones, each field coded as in fields.hpp. Decoding ignores keys naming no case and
// fails with invalidUnionKeyCount unless exactly one case key is present.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/model/coding/fields.hpp"
#include "core/model/hashing.hpp"

namespace quillmere::json {

template <class Alternative, class... Fields>
struct VariantCase {
    using Type = Alternative;
    std::string_view name;
    std::tuple<Fields...> fields;
};

// One case: its stored key and the fields of its payload (none for a case without values).
template <class Alternative, class... Fields>
constexpr VariantCase<Alternative, Fields...> variantCase(std::string_view name, Fields... fields) {
    return {name, std::tuple<Fields...>{fields...}};
}

template <class Record, class Variant, class... Cases>
struct VariantCases {
    Variant Record::*member;
    std::tuple<Cases...> cases;
};

template <class Variant, class... Cases, std::size_t... Index>
constexpr bool casesFollowTheVariant(std::index_sequence<Index...>) {
    return (std::is_same_v<typename Cases::Type, std::variant_alternative_t<Index, Variant>> && ...);
}

// The table of a record whose `member` is the variant; one case per alternative, in the same order.
template <class Record, class Variant, class... Cases>
constexpr VariantCases<Record, Variant, Cases...> variantCases(Variant Record::*member, Cases... cases) {
    static_assert(sizeof...(Cases) == std::variant_size_v<Variant>, "one case for each alternative");
    static_assert(casesFollowTheVariant<Variant, Cases...>(std::index_sequence_for<Cases...>{}),
                  "cases in the order of the variant's alternatives");
    return {member, std::tuple<Cases...>{cases...}};
}

template <class Record>
concept CaseListed = requires { Record::cases.member; };

template <std::size_t Index, class Record>
void decodeCaseAt(const Node& payload, Record& out) {
    const auto& entry = std::get<Index>(Record::cases.cases);
    typename std::remove_cvref_t<decltype(entry)>::Type alternative{};
    decodeFields(payload, entry.fields, alternative);
    out.*Record::cases.member = std::move(alternative);
}

template <CaseListed Record>
void decodeCases(const Node& node, Record& out) {
    const auto names = std::apply([](const auto&... entry) { return std::array{entry.name...}; }, Record::cases.cases);
    const auto found = node.object().unionCase(names);
    const Node& payload = found.second;
    const auto chosen = static_cast<std::size_t>(std::find(names.begin(), names.end(), found.first) - names.begin());
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        ((chosen == Index ? decodeCaseAt<Index>(payload, out) : void()), ...);
    }(std::make_index_sequence<names.size()>{});
}

template <std::size_t Index, class Record>
Json encodeCaseAt(const Record& value) {
    const auto& entry = std::get<Index>(Record::cases.cases);
    return unionValue(entry.name, encodeFields(entry.fields, std::get<Index>(value.*Record::cases.member)));
}

template <CaseListed Record>
Json encodeCases(const Record& value) {
    const std::size_t chosen = (value.*Record::cases.member).index();
    Json encoded;
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        ((chosen == Index ? void(encoded = encodeCaseAt<Index>(value)) : void()), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(Record::cases.cases)>>{});
    return encoded;
}

template <CaseListed Record>
void hashCasesInto(std::size_t& seed, const Record& value) noexcept {
    const auto& variant = value.*Record::cases.member;
    hashInto(seed, variant.index());
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        ((variant.index() == Index ? hashFieldsInto(seed, std::get<Index>(Record::cases.cases).fields, std::get<Index>(variant))
                                   : void()),
         ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(Record::cases.cases)>>{});
}

}  // namespace quillmere::json

namespace quillmere {

template <json::CaseListed Record>
void decodeValue(const json::Node& node, Record& out) {
    json::decodeCases(node, out);
}

template <json::CaseListed Record>
json::Json encodeValue(const Record& value) {
    return json::encodeCases(value);
}

// std::hash of an enum with values: its case, then the fields of the payload in order.
template <json::CaseListed Record>
struct CasesHash {
    std::size_t operator()(const Record& value) const noexcept {
        std::size_t seed = 0;
        json::hashCasesInto(seed, value);
        return seed;
    }
};

}  // namespace quillmere
