#include "core/stack/readers/reader_text.hpp"

#include <unordered_set>

namespace quillmere {

std::optional<int> quotedLine(std::string_view whole, const LineIndex& lines, std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.append("\"").append(name).append("\"");
    const auto at = whole.find(quoted);
    if (at == std::string_view::npos) return std::nullopt;
    return lines.line(at);
}

std::unordered_map<std::string, int> quotedLines(std::string_view whole, const LineIndex& lines,
                                                 const std::vector<std::string>& names) {
    std::unordered_map<std::string, int> found;
    std::unordered_set<std::string_view> wanted;
    for (const auto& name : names) {
        if (name.find('"') == std::string::npos) {
            wanted.insert(name);
        } else if (!found.contains(name)) {
            if (const auto line = quotedLine(whole, lines, name)) found.emplace(name, *line);
        }
    }
    // A name without a double quote of its own, in double quotes, runs from one double quote to the next.
    for (auto open = whole.find('"'); open != std::string_view::npos && !wanted.empty();) {
        const auto close = whole.find('"', open + 1);
        if (close == std::string_view::npos) break;
        const auto between = whole.substr(open + 1, close - open - 1);
        if (const auto wantedName = wanted.find(between); wantedName != wanted.end()) {
            found.emplace(std::string(between), lines.line(open));
            wanted.erase(wantedName);
        }
        open = close;
    }
    return found;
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
