/*
 * Wraps simdjson's parsed values so that callers can read objects, strings, booleans and arrays
 * without converting the whole document. JsonDocument::read parses the text into a parser it owns,
 * and each JsonView is a light handle into that parser's storage. A wrong-type read gives an empty
 * result rather than an error.
 */
#include "core/model/coding/json_view.hpp"

#include <utility>

#include "core/model/coding/quick_parse.hpp"

namespace quillmere::json {

bool JsonView::isTrue() const {
    bool flag = false;
    // get returns a nonzero error code when the value is not a boolean, so any non-boolean reads
    // as false.
    return !value_.get(flag) && flag;
}

std::optional<JsonView> JsonView::member(std::string_view key) const {
    simdjson::dom::object members;
    if (value_.get(members)) return std::nullopt;
    std::optional<JsonView> found;
    // The scan does not stop at the first match, so a key given twice yields its last value.
    for (const auto member : members) {
        if (member.key == key) found = JsonView(member.value);
    }
    return found;
}

std::string JsonView::text() const {
    std::string_view text;
    if (value_.get(text)) return {};
    return std::string(text);
}

std::vector<JsonView> JsonView::elements() const {
    simdjson::dom::array items;
    if (value_.get(items)) return {};
    std::vector<JsonView> listed;
    listed.reserve(items.size());
    for (const simdjson::dom::element item : items) listed.emplace_back(item);
    return listed;
}

std::optional<JsonDocument> JsonDocument::read(std::string_view text) {
    // An empty view may hold no address at all, which simdjson would copy from.
    if (text.empty()) return std::nullopt;
    auto parser = std::make_unique<simdjson::dom::parser>();
    // Sizing the parser for this text and capping nesting at quickParseDepth makes deeper or
    // oversized input fail here instead of during the parse.
    if (parser->allocate(text.size(), quickParseDepth)) return std::nullopt;
    simdjson::dom::element root;
    if (parser->parse(text.data(), text.size()).get(root)) return std::nullopt;
    // The parser moves behind its pointer, so root and every view taken from it keep pointing at
    // valid storage.
    return JsonDocument(std::move(parser), root);
}

}  // namespace quillmere::json
