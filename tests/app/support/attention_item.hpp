#pragma once

#include <string>

#include "core/watch/items/attention_item.hpp"

namespace quillmere::testing {

// The numbered change item of the app "Brambleton" at a level: items that differ only by their number, for
// lists of needs of any length.
inline AttentionItem numberedChange(int number, Level level = Level::thisWeek) {
    AttentionItem made;
    made.id = "change:Brambleton:" + std::to_string(number);
    made.kind = AttentionItem::Kind::change;
    made.level = level;
    made.app = "Brambleton";
    made.title = "Brambleton: change " + std::to_string(number);
    made.detail = "A release to read.";
    return made;
}

}  // namespace quillmere::testing
