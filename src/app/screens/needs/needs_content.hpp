#pragma once

// What the needs-you screen shows, worked out from the model's values: a title that counts what needs the user,
// one section per level (now, then this week) with the items of that level, and the incidents of the last two
// days that can wait: under "When you can" those judged to affect or maybe affect their app (their titles say
// so), under "Seen, not yours" those judged not to.
//
//     no needs                                   -> "Nothing needs you."
//     one need                                   -> "One thing needs you."
//     three needs                                -> "3 things need you."
//     an fyi incident item 47 hours old          -> listed: "Seen, not yours" when judged not you
//     "Shop might be affected by GitHub", fyi    -> listed under "When you can"
//     one exactly 48 hours old, an fyi change    -> not listed
//     an fyi incident open when last read 5 days ago -> listed, however old

#include <optional>
#include <string>
#include <vector>

#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/watch/items/attention_item.hpp"

namespace quillmere {

// The model's values the screen reads.
struct NeedsInputs {
    // The items above "for information", in the overview's order.
    std::vector<AttentionItem> needs;
    // All the overview's items, in its order; none without an overview.
    std::vector<AttentionItem> items;
    // The sample's moment while sample data is shown, else the clock's.
    Date now{};
    // The overview's incident assessments, which say how each incident item was judged.
    std::vector<IncidentAssessment> incidents;
    // While no status page of any app's services is checked, what is not known of them (ScreenReads::
    // nothingChecked): nothing then says that nothing needs the user.
    std::optional<std::string> nothingChecked;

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
    // "Now", "This week", "When you can", "Seen, not yours", each only when it has items.
    std::vector<NeedsSection> sections;

    friend bool operator==(const NeedsContent&, const NeedsContent&) = default;
};

// At most this many incidents that can wait are listed, under "When you can" and "Seen, not yours" together.
inline constexpr std::size_t seenShown = 8;

std::string needsTitle(std::size_t needs);
// The same, but instead of "Nothing needs you." while nothing is checked, the title of what is not known
// (ScreenReads::nothingChecked).
std::string needsTitle(std::size_t needs, const std::optional<std::string>& nothingChecked);

// The incident items that can wait and are dated within the 48 hours before `now` (exactly 48 hours is too old),
// or whose incident is open for its app as read (its decision open, among `incidents`) however old, in
// their order, the first `seenShown` of them.
std::vector<AttentionItem> seenNotYours(const std::vector<AttentionItem>& items, Date now,
                                        const std::vector<IncidentAssessment>& incidents = {});

// Whether the incident item was judged "not you" for its app; an item whose assessment is missing says nothing
// about the app, so it counts as not the app's.
bool judgedNotYou(const AttentionItem& item, const std::vector<IncidentAssessment>& incidents, Date now);

NeedsContent needsContent(const NeedsInputs& inputs);

}  // namespace quillmere
