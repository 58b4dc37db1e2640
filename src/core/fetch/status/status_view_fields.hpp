#pragma once

// The lenient field readers of status_helpers.hpp over a view of a document read by simdjson, for readers of
// large bodies: the same answers, without building the document as nlohmann values first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/coding/json_view.hpp"
#include "core/model/date.hpp"

namespace quillmere::StatusParser {

using json::JsonView;

std::optional<JsonView> field(const JsonView& object, std::string_view key);
std::optional<std::string> textField(const JsonView& object, std::string_view key);
std::optional<JsonView> objectField(const JsonView& object, std::string_view key);
std::vector<JsonView> objectsField(const JsonView& object, std::string_view key);
bool flagField(const JsonView& object, std::string_view key);
std::optional<Date> dateField(const JsonView& object, std::string_view key);

}  // namespace quillmere::StatusParser
