#include "core/model/coding/quick_parse.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include <simdjson.h>

#include "core/model/coding/json_view.hpp"

namespace quillmere::json {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Builds the nlohmann value of one element; nothing when a part of it cannot be read. `zero` notes an integer
// zero, which may have been written "-0".
std::optional<Json> valueOf(element part, bool& zero) {
    switch (part.type()) {
        case element_type::OBJECT: {
            simdjson::dom::object members;
            if (part.get(members)) return std::nullopt;
            Json out = Json::object();
            auto& map = out.get_ref<Json::object_t&>();
            for (const auto member : members) {
                auto value = valueOf(member.value, zero);
                if (!value) return std::nullopt;
                map.insert_or_assign(std::string(member.key), std::move(*value));
            }
            return out;
        }
        case element_type::ARRAY: {
            simdjson::dom::array items;
            if (part.get(items)) return std::nullopt;
            Json out = Json::array();
            auto& list = out.get_ref<Json::array_t&>();
            list.reserve(items.size());
            for (const element item : items) {
                auto value = valueOf(item, zero);
                if (!value) return std::nullopt;
                list.push_back(std::move(*value));
            }
            return out;
        }
        case element_type::STRING: {
            std::string_view text;
            if (part.get(text)) return std::nullopt;
            return Json(std::string(text));
        }
        case element_type::INT64: {
            std::int64_t number = 0;
            if (part.get(number)) return std::nullopt;
            // nlohmann keeps a number without a sign as unsigned.
            if (number < 0) return Json(number);
            if (number == 0) zero = true;
            return Json(static_cast<std::uint64_t>(number));
        }
        case element_type::UINT64: {
            std::uint64_t number = 0;
            if (part.get(number)) return std::nullopt;
            return Json(number);
        }
        case element_type::DOUBLE: {
            double number = 0;
            if (part.get(number)) return std::nullopt;
            return Json(number);
        }
        case element_type::BOOL: {
            bool flag = false;
            if (part.get(flag)) return std::nullopt;
            return Json(flag);
        }
        case element_type::NULL_VALUE: return Json(nullptr);
    }
    return std::nullopt;
}

bool isDigitOrExponent(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }

// Whether the text may hold the number "-0": a "-0" not followed by more of a number, after a character that can
// come before a value. Text inside strings can match too; that only costs a slower parse.
bool mayHoldNegativeZero(std::string_view text) {
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 1)) {
        const bool numberEnds = at + 2 >= text.size() || !isDigitOrExponent(text[at + 2]);
        const char before = at == 0 ? ' ' : text[at - 1];
        const bool valueStarts = before == ':' || before == '[' || before == ',' || before == ' ' || before == '\t' ||
                                 before == '\n' || before == '\r';
        if (numberEnds && valueStarts) return true;
    }
    return false;
}

}  // namespace

std::optional<Json> quickParse(std::string_view text) {
    const auto document = JsonDocument::read(text);
    if (!document) return std::nullopt;
    bool zero = false;
    auto value = valueOf(document->root().element(), zero);
    if (zero && mayHoldNegativeZero(text)) return std::nullopt;
    return value;
}

}  // namespace quillmere::json
