#include "app/screens/needs/needs_content.hpp"

#include <algorithm>

#include "app/screens/cards/level_word.hpp"

namespace quillmere {

namespace {

constexpr auto seenWindow = std::chrono::hours(48);

std::vector<AttentionItem> ofLevel(const std::vector<AttentionItem>& items, Level level) {
    std::vector<AttentionItem> found;
    std::copy_if(items.begin(), items.end(), std::back_inserter(found),
                 [level](const AttentionItem& item) { return item.level == level; });
    return found;
}

}  // namespace

std::string needsTitle(std::size_t needs) {
    if (needs == 0) return "Nothing needs you.";
    if (needs == 1) return "One thing needs you.";
    return std::to_string(needs) + " things need you.";
}

std::vector<AttentionItem> seenNotYours(const std::vector<AttentionItem>& items, Date now) {
    const Date since = movedBy(now, -std::chrono::duration_cast<std::chrono::milliseconds>(seenWindow));
    std::vector<AttentionItem> seen;
    for (const AttentionItem& item : items) {
        if (seen.size() == seenShown) break;
        if (item.kind == AttentionItem::Kind::incident && item.level == Level::fyi && item.date && *item.date > since)
            seen.push_back(item);
    }
    return seen;
}

NeedsContent needsContent(const NeedsInputs& inputs) {
    NeedsContent content{needsTitle(inputs.needs.size()), {}};
    for (const Level level : {Level::actNow, Level::thisWeek}) {
        auto items = ofLevel(inputs.needs, level);
        if (!items.empty()) content.sections.push_back({levelWord(level), std::move(items)});
    }
    auto seen = seenNotYours(inputs.items, inputs.now);
    if (!seen.empty()) content.sections.push_back({"Seen, not yours", std::move(seen)});
    return content;
}

}  // namespace quillmere
