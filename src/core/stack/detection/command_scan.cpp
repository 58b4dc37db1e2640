#include "core/stack/detection/command_scan.hpp"

#include "core/stack/walk/line_index.hpp"

namespace quillmere {
namespace {

std::string_view trimSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<CommandHit> commandHits(const RuleBook& rules, std::string_view text, std::string_view whole) {
    std::vector<CommandHit> hits;
    std::optional<LineIndex> lines;  // built only once some rule matches
    for (const auto& rule : rules.rules(SignalKind::commands)) {
        if (text.find(rule.pattern) == std::string_view::npos) continue;
        std::optional<int> line;
        const auto at = whole.find(rule.pattern);
        if (at != std::string_view::npos) {
            if (!lines) lines.emplace(whole);
            line = lines->line(at);
        }
        hits.push_back(CommandHit{rule.service, "`" + std::string(trimSpacesAndTabs(rule.pattern)) + "`", line});
    }
    return hits;
}

}  // namespace quillmere
