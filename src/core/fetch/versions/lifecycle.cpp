/*
 * Reads two JSON shapes of runtime lifecycle data and finds the cycle that a version belongs to.
 * Both readers first require the whole text to be an array (end-of-life lists) or an object (Node
 * schedules) whose every element is an object. Any other text gives an empty document that is not
 * understood; a text of the right shape with no usable entries is understood and has no cycles.
 * `endOfLife` and `nodeSchedule` run those readers and drop the flag.
 */
#include "core/fetch/versions/lifecycle.hpp"

#include <algorithm>
#include <cstdint>
#include <charconv>
#include <utility>

#include "core/model/sem_ver.hpp"
#include "core/model/text/regex.hpp"

namespace quillmere {

namespace Lifecycles {
namespace {

// The value under key when it is a string.
std::optional<std::string> stringValue(const json::Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A number as the sources' own tools print it: integers in plain decimal, other values with up to
// sixteen significant digits and no trailing zeros (3.10 gives "3.1"), booleans as 1 and 0.
std::optional<std::string> numberText(const json::Json& value) {
    // A cycle written as true becomes "1".
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer()) {
        // Unsigned values are checked first, so a value above the int64 range still prints
        // exactly.
        return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>()) : std::to_string(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        char buffer[40];
        // The general format with sixteen significant digits drops trailing zeros: 18.0 gives
        // "18", 3.10 gives "3.1", and a very large value such as 1e20 gives "1e+20".
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>(), std::chars_format::general, 16);
        return std::string(buffer, written.ptr);
    }
    return std::nullopt;
}

// A document whose top level has the given kind and whose every element (or member) is an object.
std::optional<json::Json> containerOfObjects(std::string_view text, bool wantArray) {
    auto parsed = json::parse(text);
    if (!parsed) return std::nullopt;
    json::Json document = std::move(*parsed);
    if (wantArray ? !document.is_array() : !document.is_object()) return std::nullopt;
    // Iterating an object visits its values, so the same check serves both shapes.
    for (const auto& element : document) {
        if (!element.is_object()) return std::nullopt;
    }
    return document;
}

}  // namespace

std::optional<Lifecycle> cycle(std::string_view version, std::string_view /*runtime*/, const std::vector<Lifecycle>& cycles) {
    const auto read = SemVer::parse(version);
    if (!read) return std::nullopt;
    const std::string majorText = std::to_string(read->major);
    // For version "3.12.1" this gives "3" and "3.12". The whole list is searched for "3.12" before
    // any "3" is tried, so a "3" entry listed first does not win over "3.12".
    const std::string minorText = majorText + "." + std::to_string(read->minor);
    for (const auto& candidate : cycles) {
        if (candidate.cycle == minorText) return candidate;
    }
    for (const auto& candidate : cycles) {
        if (candidate.cycle == majorText) return candidate;
    }
    return std::nullopt;
}

std::vector<Lifecycle> endOfLife(std::string_view text) { return readEndOfLife(text).cycles; }

std::vector<Lifecycle> nodeSchedule(std::string_view text) { return readNodeSchedule(text).cycles; }

LifecycleDocument readEndOfLife(std::string_view text) {
    const auto document = containerOfObjects(text, true);
    if (!document) return {};
    std::vector<Lifecycle> cycles;
    for (const auto& element : *document) {
        Lifecycle lifecycle;
        const auto name = element.find("cycle");
        // An entry without "cycle", or with one that is neither text nor a number (null, an
        // array), is skipped without ending the read.
        if (name == element.end()) continue;
        if (name->is_string()) {
            lifecycle.cycle = name->get<std::string>();
        } else if (auto number = numberText(*name)) {
            lifecycle.cycle = std::move(*number);
        } else {
            continue;
        }
        // Only string values are kept, so a boolean or number under "eol" leaves `end` empty.
        lifecycle.released = stringValue(element, "releaseDate");
        lifecycle.end = stringValue(element, "eol");
        lifecycle.lts = stringValue(element, "lts");
        cycles.push_back(std::move(lifecycle));
    }
    return {true, std::move(cycles)};
}

LifecycleDocument readNodeSchedule(std::string_view text) {
    const auto document = containerOfObjects(text, false);
    if (!document) return {};
    std::vector<std::pair<std::int64_t, Lifecycle>> numbered;
    for (const auto& [key, value] : document->items()) {
        if (key.empty() || key.front() != 'v') continue;
        // The stored cycle name is the key without its "v": "v18" gives "18".
        const std::string rest = key.substr(1);
        const auto number = text::asciiInteger(rest);
        if (!number) continue;
        // The fields follow Lifecycle's order, so "start" fills `released`.
        numbered.push_back({*number, Lifecycle{rest, stringValue(value, "start"), stringValue(value, "end"), stringValue(value, "lts")}});
    }
    // The sort is descending by number, and being stable, keeps entries with equal numbers in the
    // order the object listed them.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto& left, const auto& right) { return left.first > right.first; });
    std::vector<Lifecycle> cycles;
    cycles.reserve(numbered.size());
    for (auto& [number, lifecycle] : numbered) cycles.push_back(std::move(lifecycle));
    return {true, std::move(cycles)};
}

}  // namespace Lifecycles

}  // namespace quillmere

namespace quillmere {

// The one instantiation of Lifecycle's coding; the header declares it extern.
template void decodeValue<Lifecycle>(const json::Node&, Lifecycle&);
template json::Json encodeValue<Lifecycle>(const Lifecycle&);

}  // namespace quillmere
