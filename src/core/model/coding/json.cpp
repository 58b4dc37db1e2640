/*
 * Implements the coding core: error text and coding paths, reading JSON objects and union cases,
 * the built-in scalar decoders and encoders, and the text entry points. Decoders report a problem
 * by throwing CodingFailure through Node::fail, carrying the failing node's path, and json::decode
 * turns that into a DecodeError. parse never throws and returns its failure as a Result.
 */
#include "core/model/coding/json.hpp"

#include <limits>

#include "core/model/coding/quick_parse.hpp"

namespace quillmere::json {
namespace {

std::string describe(const std::string& path, const std::string& message) {
    // A failure at the top level has an empty path and shows its message alone; a deeper one gets
    // " (at vendors.id)" appended.
    if (path.empty()) return message;
    return message + " (at " + path + ")";
}

}  // namespace

std::string joinPath(const std::string& path, std::string_view key) {
    // joinPath("", "vendors") gives "vendors", and joinPath("vendors", "id") gives "vendors.id".
    if (path.empty()) return std::string(key);
    return path + "." + std::string(key);
}

std::string DecodeError::description() const { return describe(path, message); }
std::string EncodeError::description() const { return describe(path, message); }

std::string kindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "a dictionary";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        // Signed, unsigned and floating numbers all read as "a number" in error text.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

void Node::fail(std::string message) const { throw CodingFailure{path_, std::move(message)}; }

ObjectReader Node::object() const { return ObjectReader(*this); }

ObjectReader::ObjectReader(const Node& node) : node_(node) {
    // Throwing in the constructor means a reader only ever exists over a JSON object.
    if (!node.json().is_object())
        node.fail("Expected to decode Dictionary but found " + kindName(node.json()) + " instead.");
}

bool ObjectReader::hasValue(std::string_view key) const {
    const auto found = node_.json().find(key);
    // A null value counts as absent, so an optional field holding null decodes to no value.
    return found != node_.json().end() && !found->is_null();
}

Node ObjectReader::at(std::string_view key) const {
    const auto found = node_.json().find(key);
    if (found == node_.json().end())
        node_.fail("No value associated with key \"" + std::string(key) + "\".");
    if (found->is_null())
        throw CodingFailure{joinPath(node_.path(), key), "Expected a value for key \"" + std::string(key) +
                                                             "\" but found null instead."};
    return Node(*found, joinPath(node_.path(), key));
}

std::pair<std::string, Node> ObjectReader::unionCase(std::span<const std::string_view> cases) const {
    const Json* payload = nullptr;
    std::string chosen;
    int count = 0;
    // Every case name is looked up and the matches are counted. The last match is recorded, but it
    // is used only when it is the single one.
    for (const auto caseName : cases) {
        const auto found = node_.json().find(caseName);
        if (found == node_.json().end()) continue;
        ++count;
        chosen = std::string(caseName);
        payload = &*found;
    }
    // Zero matches also fail here, before the null payload could be dereferenced, because fail
    // does not return.
    if (count != 1) node_.fail(std::string(invalidUnionKeyCount));
    return {chosen, Node(*payload, joinPath(node_.path(), chosen))};
}

void decodeValue(const Node& node, bool& out) {
    if (!node.json().is_boolean()) node.fail("Expected to decode Bool but found " + kindName(node.json()) + " instead.");
    out = node.json().get<bool>();
}

void decodeValue(const Node& node, std::int64_t& out) {
    const Json& value = node.json();
    // nlohmann reports unsigned numbers as integers too, so they are excluded here and
    // range-checked below.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<std::int64_t>();
        return;
    }
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        // 9223372036854775808 (2^63) arrives as unsigned and fails; 2^63 - 1 fits.
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            node.fail("Number " + value.dump() + " does not fit in Int.");
        out = static_cast<std::int64_t>(unsignedValue);
        return;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^63 is exactly representable; anything at or above it does not fit.
        constexpr double limit = 9223372036854775808.0;
        // 3.0 decodes to 3, while 3.5, NaN and 1e19 fail. -2^63 itself is accepted.
        if (!std::isfinite(number) || std::trunc(number) != number || number >= limit || number < -limit)
            node.fail("Parsed JSON number <" + value.dump() + "> does not fit in Int.");
        out = static_cast<std::int64_t>(number);
        return;
    }
    node.fail("Expected to decode Int but found " + kindName(value) + " instead.");
}

void decodeValue(const Node& node, int& out) {
    std::int64_t wide = 0;
    decodeValue(node, wide);
    // 3000000000 decodes as an int64 and then fails the Int32 range check.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        node.fail("Number " + std::to_string(wide) + " does not fit in Int32.");
    out = static_cast<int>(wide);
}

void decodeValue(const Node& node, double& out) {
    if (!node.json().is_number())
        node.fail("Expected to decode Double but found " + kindName(node.json()) + " instead.");
    // Integer JSON numbers are accepted too and converted to double.
    out = node.json().get<double>();
}

void decodeValue(const Node& node, std::string& out) {
    if (!node.json().is_string())
        node.fail("Expected to decode String but found " + kindName(node.json()) + " instead.");
    out = node.json().get<std::string>();
}

void decodeValue(const Node& node, Date& out) {
    std::string text;
    decodeValue(node, text);
    const auto date = parseISO8601(text);
    // parseISO8601 gives no value for text it cannot read, and that becomes a decode failure.
    if (!date) node.fail("Expected date string to be ISO8601-formatted.");
    out = *date;
}

void decodeValue(const Node& node, Json& out) { out = node.json(); }

Json encodeValue(bool value) { return Json(value); }
Json encodeValue(std::int64_t value) { return Json(value); }
Json encodeValue(int value) { return Json(static_cast<std::int64_t>(value)); }
Json encodeValue(double value) {
    // Throws with an empty path for infinity or NaN; std::to_string supplies the number's text,
    // such as "inf".
    if (!std::isfinite(value)) throw CodingFailure{"", "Unable to encode Double." + std::to_string(value) + " directly in JSON."};
    return Json(value);
}
Json encodeValue(const std::string& value) { return Json(value); }
Json encodeValue(std::string_view value) { return Json(std::string(value)); }
Json encodeValue(const char* value) { return Json(std::string(value)); }
Json encodeValue(Date value) { return Json(iso8601(value)); }
Json encodeValue(const Json& value) { return value; }

Json encodeSeconds(double seconds) {
    constexpr double limit = 9007199254740992.0;  // 2^53: integers below it are exact in a double
    // 3600.0 is written as the integer 3600 and 1.5 stays a double. NaN and infinity fall through
    // to encodeValue, which throws.
    if (std::isfinite(seconds) && std::trunc(seconds) == seconds && std::fabs(seconds) < limit)
        return Json(static_cast<std::int64_t>(seconds));
    return encodeValue(seconds);
}

Json unionValue(std::string_view caseName, Json payload) {
    Json object = Json::object();
    object[std::string(caseName)] = std::move(payload);
    return object;
}

DecodeError notJson(const Json::exception& error) {
    return DecodeError{"", std::string("The given data was not valid JSON. ") + error.what()};
}

Result<Json, DecodeError> parse(std::string_view text) {
    // quickParse is tried first and its result is used whenever it gives a value; otherwise
    // nlohmann parses, and its exception becomes a DecodeError through notJson.
    if (auto quick = quickParse(text)) return std::move(*quick);
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        return quillmere::Failure<DecodeError>{notJson(error)};
    }
}

std::string dump(const Json& value, int indent) {
    // Indent -1 gives compact text. ensure_ascii is off, so non-ASCII characters are written as
    // raw UTF-8, and invalid UTF-8 is replaced rather than thrown.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string dumpEscapingSlashes(const Json& value, int indent) {
    // Outside strings JSON text has no "/", and no byte of a longer UTF-8 character is one, so every "/" of the
    // text stands in a key or a string value.
    const std::string plain = dump(value, indent);
    std::string escaped;
    escaped.reserve(plain.size());
    for (const char c : plain) {
        // Each '/' gets a backslash before it, so "a/b" becomes "a\/b"; the reserve is only a
        // lower bound on the escaped size.
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace quillmere::json
