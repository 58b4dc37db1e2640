#pragma once

// What the needs-you screen shows, worked out from the model's values: a title that counts what needs the user,
// one section per level (now, then this week) with the items of that level, and under "Seen, not yours" the
// incidents of the last two days that can wait.
//
//     no needs                                   -> "Nothing needs you."
//     one need                                   -> "One thing needs you."
//     three needs                                -> "3 things need you."
//     an fyi incident item 47 hours old          -> listed under "Seen, not yours"
//     one exactly 48 hours old, an fyi change    -> not listed

#include <string>
#include <vector>

#include "core/model/date.hpp"
#include "core/watch/overview/attention_item.hpp"

namespace quillmere {

// The model's values the screen reads.
struct NeedsInputs {
    // The items above "for information", in the overview's order.
    std::vector<AttentionItem> needs;
    // All the overview's items, in its order; none without an overview.
    std::vector<AttentionItem> items;
    // The sample's moment while sample data is shown, else the clock's.
    Date now{};

    friend bool operator==(const NeedsInputs&, const NeedsInputs&) = default;
};

struct NeedsSection {
    std::string heading;
    // Never empty: a heading without items is not shown.
    std::vector<AttentionItem> items;

    friend bool operator==(const NeedsSection&, const NeedsSection&) = default;
};

struct NeedsContent {
    std::string title;
    // "Now", "This week", "Seen, not yours", each only when it has items.
    std::vector<NeedsSection> sections;

    friend bool operator==(const NeedsContent&, const NeedsContent&) = default;
};

// At most this many items are listed under "Seen, not yours".
inline constexpr std::size_t seenShown = 8;

std::string needsTitle(std::size_t needs);

// The incident items that can wait and are dated within the 48 hours before `now` (exactly 48 hours is too old),
// in their order, the first `seenShown` of them.
std::vector<AttentionItem> seenNotYours(const std::vector<AttentionItem>& items, Date now);

NeedsContent needsContent(const NeedsInputs& inputs);

}  // namespace quillmere
