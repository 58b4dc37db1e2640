#pragma once

// JSON text of a large document, read and written without holding all of it as one document.
//
// Parsing: each object and array is handed over as soon as it has been read whole, with its place in the
// document, and the taker says whether the document keeps it. A value let go is left out of the document (a
// member with its key, an element of an array with its slot), so its parts never stand as JSON values beside
// what the taker made of them. An opener, when given, hears each object and array begin and may have it read
// without being built: what it holds is let go as it is read, and it is handed over empty.
//
//     json::parsePiecewise(text, [&](std::span<const json::PlaceStep> place, json::Json& container) {
//         if (place.size() != 2 || json::keyOf(place[0]) != "items") return true;  // elements of "items"
//         items.push_back(decoded(container));
//         return false;   // the document's "items" array stays, emptied
//     });

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/model/coding/fields.hpp"
#include "core/model/coding/json.hpp"
#include "core/model/result.hpp"

namespace quillmere::json {

// One step of a place: the key of an object's member or the index of an array's element. Indices count
// every element of the text, kept or let go.
using PlaceStep = std::variant<std::string, std::size_t>;

// The key of a member step; empty for an element step.
std::string_view keyOf(const PlaceStep& step);

// The coding path of a place, as decoding names it: "watch.checks.https://a.example/health[3]".
std::string codingPath(std::span<const PlaceStep> place);

// Called with every object and array once it has been read whole, the document's own last; true keeps it in
// the document.
using ContainerTaker = std::function<bool(std::span<const PlaceStep> place, Json& container)>;

// Called as each object and array begins, with its place (as `take` will be given it) and whether it is an array;
// false reads it without building it: nothing inside it is kept or handed over, and it is handed over empty.
using ContainerOpener = std::function<bool(std::span<const PlaceStep> place, bool array)>;

// The document of `text` without the values `take` let go (the whole document let go leaves null). A member let
// go also takes out a value kept before under the same key, as a repeated key replaces it. Fails as `parse`
// does, with the same words, for text that is not JSON, up to where `open` or `take` stopped it. An exception
// `open` or `take` throws is not caught: it stops the parse.
Result<Json, DecodeError> parsePiecewise(std::string_view text, const ContainerTaker& take,
                                         const ContainerOpener& open = {});

// Writing: an object's text as `dump` writes it compactly, some of its members written apart by their own
// writers, so that they need not stand as JSON values all at once.
//
//     std::string text;
//     json::dumpObjectWith(text, json::encodeFieldsExcept(state, {"items"}),
//                          {{"items", [&](std::string& out) { /* "[" each item's dump "]" */ }}});

// Appends what writes a member's value to `out`; may throw CodingFailure.
using MemberWriter = std::function<void(std::string& out)>;

// Appends the object whose members are those of `kept` and those of `apart`, in the sorted order of all their
// keys.
void dumpObjectWith(std::string& out, const Json& kept, const std::map<std::string, MemberWriter>& apart);

// Appends `"key":`, the key written as `dump` writes it.
void dumpKey(std::string& out, const std::string& key);

// A record's encoding without the members under the keys `apart`, which are written apart.
template <FieldListed Record>
Json encodeFieldsExcept(const Record& value, std::initializer_list<std::string_view> apart) {
    ObjectWriter writer;
    const auto isApart = [&](std::string_view key) {
        return std::find(apart.begin(), apart.end(), key) != apart.end();
    };
    std::apply([&](const auto&... field) { ((isApart(field.key) ? void() : encodeField(writer, field, value)), ...); },
               Record::fields);
    return writer.done();
}

}  // namespace quillmere::json
