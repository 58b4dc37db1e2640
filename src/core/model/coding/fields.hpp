#pragma once

// Records coded from one list of their fields. A record names each stored key and the member it holds,
// in the order of the struct, and decoding, encoding and hashing are all built from that list:
//
//     struct Answer {
//         std::string headline;
//         std::optional<std::string> detail;
//
//         static constexpr auto fields = std::tuple{
//             json::field("headline", &Answer::headline),
//             json::field("detail", &Answer::detail),
//         };
//     };
//     template <> struct std::hash<quillmere::Answer> : quillmere::FieldsHash<quillmere::Answer> {};
//
// The rules are those of ObjectReader and ObjectWriter: a plain member is required (present and not
// null); an optional member may be absent or null and is left out when it has no value. A field
// stored in a form of its own names a coder as a third argument (`json::field("poll", &T::poll,
// json::wholeSeconds)`): a value with `encode(member) -> Json` and `decode(node, member&)`.
// A record with a rule beyond its fields (a check after decoding) declares its own decodeValue, which
// is preferred to the one built here, and reads the fields with json::decodeFields.

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/model/coding/json.hpp"
#include "core/model/hashing.hpp"

namespace quillmere::json {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The coding of a member with no form of its own: decodeValue and encodeValue.
struct PlainCoding {};

template <class Record, class Member, class Coder = PlainCoding>
struct Field {
    std::string_view key;
    Member Record::*member;
    Coder coder{};
};

template <class Record, class Member>
constexpr Field<Record, Member> field(std::string_view key, Member Record::*member) {
    return {key, member};
}

template <class Record, class Member, class Coder>
constexpr Field<Record, Member, Coder> field(std::string_view key, Member Record::*member, Coder coder) {
    return {key, member, coder};
}

// A count of seconds stored as a whole number when it has no fraction (see encodeSeconds).
struct WholeSecondsCoding {
    static Json encode(double seconds) { return encodeSeconds(seconds); }
    static void decode(const Node& node, double& out) { decodeValue(node, out); }
};
inline constexpr WholeSecondsCoding wholeSeconds{};

template <class Record, class Member, class Coder>
void decodeField(const ObjectReader& object, const Field<Record, Member, Coder>& field, Record& out) {
    Member& member = out.*field.member;
    if constexpr (std::is_same_v<Coder, PlainCoding>) {
        if constexpr (IsOptional<Member>::value) {
            object.optional(field.key, member);
        } else {
            object.required(field.key, member);
        }
    } else if constexpr (IsOptional<Member>::value) {
        member.reset();
        if (!object.hasValue(field.key)) return;
        typename Member::value_type value{};
        field.coder.decode(object.at(field.key), value);
        member = std::move(value);
    } else {
        field.coder.decode(object.at(field.key), member);
    }
}

template <class Record, class Member, class Coder>
void encodeField(ObjectWriter& writer, const Field<Record, Member, Coder>& field, const Record& value) {
    const Member& member = value.*field.member;
    if constexpr (std::is_same_v<Coder, PlainCoding>) {
        writer.put(field.key, member);
    } else if constexpr (IsOptional<Member>::value) {
        if (member) writer.putJson(field.key, field.coder.encode(*member));
    } else {
        writer.putJson(field.key, field.coder.encode(member));
    }
}

// Reads every listed field of `out` from the object at `node`; keys outside the list are ignored.
template <class Record, class... Fields>
void decodeFields(const Node& node, const std::tuple<Fields...>& fields, Record& out) {
    const auto object = node.object();
    std::apply([&](const auto&... field) { (decodeField(object, field, out), ...); }, fields);
}

// One object with a key for each listed field (optionals without a value left out).
template <class Record, class... Fields>
Json encodeFields(const std::tuple<Fields...>& fields, const Record& value) {
    ObjectWriter writer;
    std::apply([&](const auto&... field) { (encodeField(writer, field, value), ...); }, fields);
    return writer.done();
}

// Feeds each listed member into `seed`, in order.
template <class Record, class... Fields>
void hashFieldsInto(std::size_t& seed, const std::tuple<Fields...>& fields, const Record& value) noexcept {
    std::apply([&](const auto&... field) { (hashInto(seed, value.*field.member), ...); }, fields);
}

template <class Record>
concept FieldListed = requires { std::tuple_size<std::remove_cvref_t<decltype(Record::fields)>>::value; };

template <FieldListed Record>
void decodeFields(const Node& node, Record& out) {
    decodeFields(node, Record::fields, out);
}

template <FieldListed Record>
Json encodeFields(const Record& value) {
    return encodeFields(Record::fields, value);
}

}  // namespace quillmere::json

namespace quillmere {

template <json::FieldListed Record>
void decodeValue(const json::Node& node, Record& out) {
    json::decodeFields(node, out);
}

template <json::FieldListed Record>
json::Json encodeValue(const Record& value) {
    return json::encodeFields(value);
}

// std::hash of a record over its listed fields, in order.
template <json::FieldListed Record>
struct FieldsHash {
    std::size_t operator()(const Record& value) const noexcept {
        std::size_t seed = 0;
        json::hashFieldsInto(seed, Record::fields, value);
        return seed;
    }
};

}  // namespace quillmere
