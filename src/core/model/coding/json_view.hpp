#pragma once

// A JSON document read by simdjson, for readers that look at a few of its values: no value is copied out of it
// until asked for, where nlohmann would build the whole document first. It reads as nlohmann would read the same
// text: a key given twice gives its last value.
//
//     if (auto document = json::JsonDocument::read(body)) {
//         if (auto page = document->root().member("page")) ...
//     }

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

namespace quillmere::json {

// One value of a JsonDocument; valid while the document lives.
class JsonView {
public:
    explicit JsonView(simdjson::dom::element value) : value_(value) {}

    bool isObject() const { return value_.type() == simdjson::dom::element_type::OBJECT; }
    bool isArray() const { return value_.type() == simdjson::dom::element_type::ARRAY; }
    bool isString() const { return value_.type() == simdjson::dom::element_type::STRING; }
    bool isBoolean() const { return value_.type() == simdjson::dom::element_type::BOOL; }
    // JSON true; any other value is not.
    bool isTrue() const;

    // The value under key in an object (the last member with that key); nothing when absent or not an object.
    std::optional<JsonView> member(std::string_view key) const;
    // A string's text; empty for any other value.
    std::string text() const;
    // A list's elements in order; none for any other value.
    std::vector<JsonView> elements() const;
    // simdjson's own element, for readers that convert the whole value.
    simdjson::dom::element element() const { return value_; }

private:
    simdjson::dom::element value_;
};

class JsonDocument {
public:
    // The text read by simdjson; nothing when simdjson does not read it (not JSON, or JSON it does not take:
    // integers beyond 64 bits, nesting deeper than quickParseDepth, text after a NUL byte, a byte order mark).
    // The caller then reads the text with nlohmann, which also words the error.
    static std::optional<JsonDocument> read(std::string_view text);

    JsonView root() const { return JsonView(root_); }

private:
    JsonDocument(std::unique_ptr<simdjson::dom::parser> parser, simdjson::dom::element root)
        : parser_(std::move(parser)), root_(root) {}

    // Behind a pointer: the values point into the parser, which must not move.
    std::unique_ptr<simdjson::dom::parser> parser_;
    simdjson::dom::element root_;
};

}  // namespace quillmere::json
