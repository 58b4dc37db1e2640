#pragma once

// The strict keyed coding every stored or decoded record uses.
//
// Each record T is coded by two functions found by argument-dependent lookup:
//
//     void decodeValue(const json::Node& node, T& out);   // may throw json::CodingFailure
//     json::Json encodeValue(const T& value);              // may throw json::CodingFailure
//
// A record usually gets both from its list of fields (fields.hpp) and an enum with values from its
// table of cases (variant_cases.hpp). Values with a form of their own write them with the helpers
// below, for example a reference stored as one string:
//
//     void decodeValue(const json::Node& node, ServiceRef& out) {
//         std::string text;
//         json::decodeValue(node, text);
//         ...
//     }
//
// Callers never see the exceptions: json::decode, json::decodeText and json::encode catch them and
// return a Result.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/date.hpp"
#include "core/model/result.hpp"

namespace quillmere::json {

using Json = nlohmann::json;

// Why a decode failed: where (a coding path such as "vendors[2].products[0].id") and what.
struct DecodeError {
    std::string path;
    std::string message;

    // "message" alone at the top level, else "message (at path)".
    std::string description() const;
    friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

struct EncodeError {
    std::string path;
    std::string message;
    std::string description() const;
    friend bool operator==(const EncodeError&, const EncodeError&) = default;
};

// Thrown inside decodeValue/encodeValue only; caught by the entry points below.
struct CodingFailure {
    std::string path;
    std::string message;
};

// The text unions fail with when not exactly one case key is present.
inline constexpr std::string_view invalidUnionKeyCount = "Invalid number of keys found, expected one.";

// A coding path one key deeper: the key alone at the top level, else "path.key".
std::string joinPath(const std::string& path, std::string_view key);

// What JSON kind a value is, in words: "a string", "a number", "null", ...
std::string kindName(const Json& value);

class ObjectReader;

// One value being decoded, with its coding path.
class Node {
public:
    Node(const Json& value, std::string path) : value_(&value), path_(std::move(path)) {}

    const Json& json() const { return *value_; }
    const std::string& path() const { return path_; }
    bool isNull() const { return value_->is_null(); }

    // Throws unless this is a JSON object.
    ObjectReader object() const;

    [[noreturn]] void fail(std::string message) const;

private:
    const Json* value_;
    std::string path_;
};

// The decoded form of one keyed container.
class ObjectReader {
public:
    explicit ObjectReader(const Node& node);

    // Present and not null.
    bool hasValue(std::string_view key) const;
    // The value under key; throws when absent or null.
    Node at(std::string_view key) const;

    template <class T>
    void required(std::string_view key, T& out) const;
    template <class T>
    void optional(std::string_view key, std::optional<T>& out) const;
    template <class T>
    T required(std::string_view key) const {
        T out{};
        required(key, out);
        return out;
    }
    template <class T>
    std::optional<T> optional(std::string_view key) const {
        std::optional<T> out;
        optional(key, out);
        return out;
    }

    // For an enum with values: the one key of `cases` present in the object (keys naming no case are
    // ignored) and the payload under it. Throws with invalidUnionKeyCount unless exactly one is present.
    std::pair<std::string, Node> unionCase(std::span<const std::string_view> cases) const;
    std::pair<std::string, Node> unionCase(std::initializer_list<std::string_view> cases) const {
        return unionCase(std::span<const std::string_view>(cases.begin(), cases.size()));
    }

    const Node& node() const { return node_; }

private:
    Node node_;
};

// Built-in decoders.
void decodeValue(const Node& node, bool& out);
void decodeValue(const Node& node, std::int64_t& out);
void decodeValue(const Node& node, int& out);
void decodeValue(const Node& node, double& out);
void decodeValue(const Node& node, std::string& out);
void decodeValue(const Node& node, Date& out);
void decodeValue(const Node& node, Json& out);

template <class T>
void decodeValue(const Node& node, std::optional<T>& out) {
    if (node.isNull()) {
        out.reset();
        return;
    }
    T value{};
    decodeValue(node, value);
    out = std::move(value);
}

template <class T>
void decodeValue(const Node& node, std::vector<T>& out) {
    if (!node.json().is_array()) node.fail("Expected to decode Array but found " + kindName(node.json()) + " instead.");
    out.clear();
    out.reserve(node.json().size());
    std::size_t index = 0;
    for (const auto& element : node.json()) {
        T value{};
        decodeValue(Node(element, node.path() + "[" + std::to_string(index) + "]"), value);
        out.push_back(std::move(value));
        ++index;
    }
}

template <class T>
void decodeValue(const Node& node, std::map<std::string, T>& out) {
    if (!node.json().is_object())
        node.fail("Expected to decode Dictionary but found " + kindName(node.json()) + " instead.");
    out.clear();
    for (const auto& [key, element] : node.json().items()) {
        T value{};
        decodeValue(Node(element, joinPath(node.path(), key)), value);
        out.emplace(key, std::move(value));
    }
}

template <class T>
void decodeValue(const Node& node, std::set<T>& out) {
    std::vector<T> elements;
    decodeValue(node, elements);
    out = std::set<T>(elements.begin(), elements.end());
}

template <class T>
void ObjectReader::required(std::string_view key, T& out) const {
    decodeValue(at(key), out);
}

template <class T>
void ObjectReader::optional(std::string_view key, std::optional<T>& out) const {
    if (hasValue(key)) {
        decodeValue(at(key), out);
    } else {
        out.reset();
    }
}

// Built-in encoders.
Json encodeValue(bool value);
Json encodeValue(std::int64_t value);
Json encodeValue(int value);
Json encodeValue(double value);  // throws for a non-finite number
Json encodeValue(const std::string& value);
Json encodeValue(std::string_view value);
Json encodeValue(const char* value);
Json encodeValue(Date value);
Json encodeValue(const Json& value);

// A count of seconds as the stored files write it: a whole number without a fraction ("3600", not
// "3600.0"), anything else with its fraction. Throws for a non-finite number.
Json encodeSeconds(double seconds);

template <class T>
Json encodeValue(const std::vector<T>& values) {
    Json array = Json::array();
    for (const auto& value : values) array.push_back(encodeValue(value));
    return array;
}

template <class T>
Json encodeValue(const std::set<T>& values) {
    Json array = Json::array();
    for (const auto& value : values) array.push_back(encodeValue(value));
    return array;
}

template <class T>
Json encodeValue(const std::map<std::string, T>& values) {
    Json object = Json::object();
    for (const auto& [key, value] : values) object[key] = encodeValue(value);
    return object;
}

// Builds one keyed container; optionals without a value are left out, never written as null.
class ObjectWriter {
public:
    template <class T>
    void put(std::string_view key, const T& value) {
        object_[std::string(key)] = encodeValue(value);
    }
    template <class T>
    void put(std::string_view key, const std::optional<T>& value) {
        if (value) object_[std::string(key)] = encodeValue(*value);
    }
    void putJson(std::string_view key, Json value) { object_[std::string(key)] = std::move(value); }
    Json done() { return std::move(object_); }

private:
    Json object_ = Json::object();
};

// An enum case with values: {"case": payload}. The payload is an object with "_0", "_1"... for
// unlabelled values and labels for labelled ones (an empty object for a case without values).
Json unionValue(std::string_view caseName, Json payload = Json::object());

// Entry points: no exception crosses these.
Result<Json, DecodeError> parse(std::string_view text);

// How a parse that threw `error` fails.
DecodeError notJson(const Json::exception& error);

template <class T>
Result<T, DecodeError> decode(const Json& value) {
    try {
        T out{};
        decodeValue(Node(value, ""), out);
        return out;
    } catch (const CodingFailure& failure) {
        return quillmere::Failure<DecodeError>{DecodeError{failure.path, failure.message}};
    } catch (const std::exception& error) {
        return quillmere::Failure<DecodeError>{DecodeError{"", error.what()}};
    }
}

template <class T>
Result<T, DecodeError> decodeText(std::string_view text) {
    auto parsed = parse(text);
    if (!parsed) return quillmere::Failure<DecodeError>{parsed.error()};
    return decode<T>(*parsed);
}

template <class T>
Result<Json, EncodeError> encode(const T& value) {
    try {
        return encodeValue(value);
    } catch (const CodingFailure& failure) {
        return quillmere::Failure<EncodeError>{EncodeError{failure.path, failure.message}};
    } catch (const std::exception& error) {
        return quillmere::Failure<EncodeError>{EncodeError{"", error.what()}};
    }
}

// Text of a JSON value (sorted keys; compact unless indent >= 0). Invalid UTF-8 in strings is
// replaced, never thrown.
std::string dump(const Json& value, int indent = -1);

// `dump`, with every "/" written as "\/", as documents meant for other programs' readers have it:
// {"url":"https:\/\/example.com\/status"}. Parsing gives the same value back.
std::string dumpEscapingSlashes(const Json& value, int indent = -1);

template <class T>
Result<std::string, EncodeError> encodeText(const T& value, int indent = -1) {
    auto encoded = encode(value);
    if (!encoded) return quillmere::Failure<EncodeError>{encoded.error()};
    return dump(*encoded, indent);
}

}  // namespace quillmere::json
