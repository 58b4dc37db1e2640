/*
 * Holds the helpers every status reader shares: parsing the body, lenient field readers, mappings
 * from status words, and shaping text for ids, names and links. Every field reader goes through
 * field(), which gives nullptr for a non-object or a missing key; each typed reader then treats a
 * value of the wrong type as absent, and the list readers treat a mixed list the same way. Title
 * casing is done with ICU, one word at a time. textForm turns source identifiers into text and
 * checks nesting depth before dumping structured values.
 */
#include "core/fetch/status/status_helpers.hpp"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "core/fetch/http/http_url.hpp"
#include "core/fetch/status/component_names.hpp"
#include "core/fetch/text/dates.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::StatusParser {

using quillmere::json::Json;

Result<Json, StatusParseError> json(std::string_view body) {
    auto parsed = quillmere::json::parse(body);
    // Valid JSON with a bare string or number at the top level is rejected like malformed text.
    if (!parsed || !(parsed->is_object() || parsed->is_array())) {
        return quillmere::Failure{StatusParseError::notUnderstood("not JSON")};
    }
    return std::move(*parsed);
}

std::optional<Date> date(const Json* value) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    // The string check comes before get_ref, which asks for a reference to a string.
    return Dates::parse(value->get_ref<const std::string&>());
}

ComponentHealth health(const std::optional<std::string>& word) {
    if (!word) return ComponentHealth::unknown;
    if (*word == "operational") return ComponentHealth::operational;
    if (*word == "degraded_performance") return ComponentHealth::degraded;
    if (*word == "partial_outage") return ComponentHealth::partialOutage;
    if (*word == "major_outage") return ComponentHealth::majorOutage;
    if (*word == "under_maintenance") return ComponentHealth::maintenance;
    return ComponentHealth::unknown;
}

Impact impact(const std::optional<std::string>& word) {
    if (!word) return Impact::none;
    if (*word == "minor") return Impact::minor;
    // Both "major" and "critical" collapse to major.
    if (*word == "major" || *word == "critical") return Impact::major;
    if (*word == "maintenance") return Impact::maintenance;
    return Impact::none;
}

std::vector<std::string> componentsNamed(std::string_view text, const std::vector<std::string>& known) {
    return ComponentNames(known).in(text);
}

namespace {

// The word's first letter in title case and everything after it in lower case; what comes before
// that letter (digits, punctuation) is kept, so "(beta)" becomes "(Beta)" and "3RD" becomes "3Rd".
std::string titleCased(std::string_view word) {
    // Code points are skipped until the first alphabetic one; `letter` ends at its byte offset, or
    // at the end when the word has none.
    std::size_t letter = 0;
    while (letter < word.size()) {
        std::size_t next = letter;
        if (u_isalpha(static_cast<UChar32>(text::nextCodePoint(word, next)))) break;
        letter = next;
    }
    std::string out(word.substr(0, letter));
    // A word with no letter, such as "123" or "--", is returned unchanged.
    if (letter == word.size()) return out;
    const std::string_view rest = word.substr(letter);
    // ICU case mapping works on its UTF-16 string, so only the part from the letter onward is
    // converted.
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(rest.data(), static_cast<int32_t>(rest.size())));
    // One title-casing unit starting at the letter: the letter is title-cased, the rest lower-cased.
    unicode.toTitle(nullptr, icu::Locale::getRoot(), U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    // toUTF8String appends to `out`, after the prefix already copied.
    unicode.toUTF8String(out);
    return out;
}

}  // namespace

// Walks the text by code points. Each white-space code point ends any pending word, which is
// written title-cased, and the white space itself is copied unchanged, so tabs and runs of spaces
// survive.
std::string capitalizedWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // npos means the scan is not inside a word.
    std::size_t wordStart = std::string_view::npos;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        if (text::isWhitespace(text::nextCodePoint(text, at))) {
            if (wordStart != std::string_view::npos) out += titleCased(text.substr(wordStart, start - wordStart));
            wordStart = std::string_view::npos;
            out.append(text.substr(start, at - start));
        } else if (wordStart == std::string_view::npos) {
            wordStart = start;
        }
    }
    // The last word has no white space after it to end it, so it is written here.
    if (wordStart != std::string_view::npos) out += titleCased(text.substr(wordStart));
    return out;
}

std::optional<std::string> webLink(std::optional<std::string> address) {
    if (!address || !isHTTPURL(*address)) return std::nullopt;
    return address;
}

std::string incidentId(std::string_view vendor, std::string_view sourceId) {
    std::string id(vendor);
    id += ':';
    id += sourceId;
    return id;
}

const Json* field(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> textField(const Json& object, std::string_view key) {
    const Json* value = field(object, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

const Json* objectField(const Json& object, std::string_view key) {
    const Json* value = field(object, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

std::optional<std::vector<const Json*>> objectList(const Json* value) {
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<const Json*> elements;
    elements.reserve(value->size());
    for (const auto& element : *value) {
        // One element that is not an object makes the whole list absent rather than being skipped.
        if (!element.is_object()) return std::nullopt;
        elements.push_back(&element);
    }
    return elements;
}

std::vector<const Json*> objectsField(const Json& object, std::string_view key) {
    // An absent or mixed list becomes empty here, unlike objectList.
    return objectList(field(object, key)).value_or(std::vector<const Json*>{});
}

std::vector<std::string> textsField(const Json& object, std::string_view key) {
    const Json* value = field(object, key);
    if (value == nullptr || !value->is_array()) return {};
    std::vector<std::string> texts;
    texts.reserve(value->size());
    for (const auto& element : *value) {
        // A single non-string element empties the whole result.
        if (!element.is_string()) return {};
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

bool flagField(const Json& object, std::string_view key) {
    const Json* value = field(object, key);
    // Only boolean true counts; the string "true" and the number 1 give false.
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::optional<Date> dateField(const Json& object, std::string_view key) { return date(field(object, key)); }

namespace {

// How deeply lists and objects may nest in a value that is written out as its text form: as deep as
// the platform's JSON reader accepts, and shallow enough that writing it cannot exhaust the stack.
constexpr std::size_t deepestTextForm = 512;

// Whether lists and objects nest more than `limit` levels deep in the value, found without recursion.
bool nestsDeeperThan(const Json& value, std::size_t limit) {
    // Explicit stack of value and depth, with the top value at depth 1. Only lists and objects are
    // measured: in [[1]] the inner list is at depth 2 and the number is ignored. 513 nested lists
    // exceed a limit of 512.
    std::vector<std::pair<const Json*, std::size_t>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth > limit) return true;
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

}  // namespace

std::string textForm(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // An integer is dumped as its digits, for example 42 gives "42".
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // A finite whole float is printed without a fraction: 42.0 gives "42", and -0.0 gives "0"
        // because zero is replaced by positive zero. 400 bytes hold the widest double, whose 309
        // digits fit.
        if (std::isfinite(number) && std::trunc(number) == number) {
            char buffer[400];
            std::snprintf(buffer, sizeof buffer, "%.0f", number == 0 ? 0.0 : number);
            return buffer;
        }
    }
    if (nestsDeeperThan(value, deepestTextForm)) return {};
    // Other floats, booleans, null and shallow structures are dumped compactly. Invalid UTF-8 in
    // strings is replaced instead of throwing.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillmere::StatusParser
