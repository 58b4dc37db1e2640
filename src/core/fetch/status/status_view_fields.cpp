/*
 * Each reader looks its key up through field and returns an empty value (nullopt, an empty list or
 * false) when the member is absent or of another kind, so callers test presence and kind in one
 * step.
 */
#include "core/fetch/status/status_view_fields.hpp"

#include <algorithm>

#include "core/fetch/text/dates.hpp"

namespace quillmere::StatusParser {

std::optional<JsonView> field(const JsonView& object, std::string_view key) { return object.member(key); }

std::optional<std::string> textField(const JsonView& object, std::string_view key) {
    const auto value = field(object, key);
    if (!value || !value->isString()) return std::nullopt;
    return value->text();
}

std::optional<JsonView> objectField(const JsonView& object, std::string_view key) {
    auto value = field(object, key);
    if (!value || !value->isObject()) return std::nullopt;
    return value;
}

std::vector<JsonView> objectsField(const JsonView& object, std::string_view key) {
    const auto value = field(object, key);
    if (!value || !value->isArray()) return {};
    auto elements = value->elements();
    // One element that is not an object empties the whole list: [{}, 3] gives {}, not [{}].
    if (!std::all_of(elements.begin(), elements.end(), [](const JsonView& element) { return element.isObject(); }))
        return {};
    return elements;
}

bool flagField(const JsonView& object, std::string_view key) {
    const auto value = field(object, key);
    // Only a JSON true counts; the string "true" or the number 1 gives false.
    return value && value->isTrue();
}

std::optional<Date> dateField(const JsonView& object, std::string_view key) {
    const auto value = field(object, key);
    if (!value || !value->isString()) return std::nullopt;
    return Dates::parse(value->text());
}

}  // namespace quillmere::StatusParser
