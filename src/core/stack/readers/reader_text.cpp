#include "core/stack/readers/reader_text.hpp"

namespace quillmere {

std::optional<int> quotedLine(std::string_view whole, const LineIndex& lines, std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.append("\"").append(name).append("\"");
    const auto at = whole.find(quoted);
    if (at == std::string_view::npos) return std::nullopt;
    return lines.line(at);
}

std::string lastPart(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0) {
        const auto slash = path.rfind('/', end - 1);
        const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
        if (start < end) return std::string(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        end = slash;
    }
    return std::string(path);
}

}  // namespace quillmere
