#include "core/fetch/http/response_header_reader.hpp"

#include <algorithm>

#include "core/fetch/http/header_name.hpp"
#include "core/model/text/ascii.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::ranges::copy_if(text, std::back_inserter(out), [](char c) { return c != '\r' && c != '\n'; });
    return out;
}

}  // namespace

void ResponseHeaderReader::line(std::string_view raw) {
    const std::string content = withoutLineBreaks(raw);
    if (content.starts_with("HTTP/")) {
        headers_.clear();
        lastName_.clear();
        return;
    }
    if (content.empty()) {
        lastName_.clear();
        return;
    }
    if (isBlank(content.front())) {
        const std::string_view more = text::trimSpacesAndTabs(content);
        const auto field = headers_.find(lastName_);
        if (field == headers_.end() || more.empty() || !text::isValidUtf8(more)) return;
        if (!field->second.empty()) field->second += ' ';
        field->second += more;
        return;
    }
    lastName_.clear();
    const auto colon = content.find(':');
    if (colon == std::string::npos) return;
    const std::string_view name = std::string_view(content).substr(0, colon);
    if (!isHeaderName(name)) return;
    const std::string_view value = text::trimSpacesAndTabs(std::string_view(content).substr(colon + 1));
    if (!text::isValidUtf8(value)) return;

    std::string key = text::asciiLowercase(name);
    const auto [field, inserted] = headers_.try_emplace(key, value);
    if (!inserted) {
        field->second += ", ";
        field->second += value;
    }
    lastName_ = std::move(key);
}

}  // namespace quillmere
