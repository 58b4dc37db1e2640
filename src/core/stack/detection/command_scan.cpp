#include "core/stack/detection/command_scan.hpp"

#include "core/model/text/ascii.hpp"
#include "core/stack/walk/line_index.hpp"

namespace quillmere {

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
        hits.push_back(CommandHit{rule.service, "`" + std::string(text::trimSpacesAndTabs(rule.pattern)) + "`", line});
    }
    return hits;
}

}  // namespace quillmere
