/*
 * Works out the needs-you screen from the model's items: a counting title, then sections of the
 * needs by level, then the incident items that can wait, split by their verdict. seenNotYours and
 * judgedNotYou both find an item's assessment by rebuilding the item's id from the assessment's
 * app and incident id. The sections come out in a fixed order, and an empty one is left out.
 */
#include "app/screens/needs/needs_content.hpp"

#include <algorithm>

#include "app/screens/cards/level_word.hpp"
#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere {

namespace {

// 48 hours, converted to milliseconds for movedBy in seenNotYours.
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

std::string needsTitle(std::size_t needs, const std::optional<std::string>& nothingChecked) {
    // Any need outranks the nothing-checked title, and an empty nothingChecked string counts as
    // none, so the count's own title is used.
    if (needs > 0 || !nothingChecked || nothingChecked->empty()) return needsTitle(needs);
    return *nothingChecked;
}

namespace {

const IncidentAssessment* assessmentOf(const AttentionItem& item, const std::vector<IncidentAssessment>& incidents) {
    const auto found = std::find_if(incidents.begin(), incidents.end(), [&item](const IncidentAssessment& assessment) {
        // An item matches when its id is "incident:<app>:<incident id>": app "shop" with incident
        // "42" gives "incident:shop:42". The first match in `incidents` wins.
        return item.app == assessment.app && item.id == "incident:" + assessment.app + ":" + assessment.incident.id;
    });
    return found == incidents.end() ? nullptr : &*found;
}

}  // namespace

std::vector<AttentionItem> seenNotYours(const std::vector<AttentionItem>& items, Date now,
                                        const std::vector<IncidentAssessment>& incidents) {
    // `since` is 48 hours before `now`; the strict comparison below leaves out an item dated
    // exactly then.
    const Date since = movedBy(now, -std::chrono::duration_cast<std::chrono::milliseconds>(seenWindow));
    std::vector<AttentionItem> seen;
    for (const AttentionItem& item : items) {
        // The cap is checked before each item, so at most seenShown are kept and the remaining
        // items are not looked at.
        if (seen.size() == seenShown) break;
        if (item.kind != AttentionItem::Kind::incident || item.level != Level::fyi) continue;
        const IncidentAssessment* assessment = assessmentOf(item, incidents);
        const bool open = assessment != nullptr && IncidentReach::decide(*assessment, now).open;
        // An open incident is kept however old it is; an undated item is kept only when its
        // incident is open.
        if (open || (item.date && *item.date > since)) seen.push_back(item);
    }
    return seen;
}

bool judgedNotYou(const AttentionItem& item, const std::vector<IncidentAssessment>& incidents, Date now) {
    const IncidentAssessment* found = assessmentOf(item, incidents);
    // A missing assessment counts as not you; otherwise the decision at `now` says.
    return found == nullptr || IncidentReach::decide(*found, now).notYou();
}

NeedsContent needsContent(const NeedsInputs& inputs) {
    NeedsContent content{needsTitle(inputs.needs.size(), inputs.nothingChecked), {}};
    // "Now" comes before "this week", and a level with no items gets no section.
    for (const Level level : {Level::actNow, Level::thisWeek}) {
        auto items = ofLevel(inputs.needs, level);
        if (!items.empty()) content.sections.push_back({levelWord(level), std::move(items)});
    }
    // An item titled "Shop might be affected by GitHub" is not filed as not the app's: the section follows the
    // same verdict as the title.
    std::vector<AttentionItem> mayBeYours;
    std::vector<AttentionItem> notYours;
    // Looping over the returned temporary lets each item be moved into its section.
    for (AttentionItem& item : seenNotYours(inputs.items, inputs.now, inputs.incidents))
        (judgedNotYou(item, inputs.incidents, inputs.now) ? notYours : mayBeYours).push_back(std::move(item));
    if (!mayBeYours.empty()) content.sections.push_back({levelWord(Level::fyi), std::move(mayBeYours)});
    if (!notYours.empty()) content.sections.push_back({"Seen, not yours", std::move(notYours)});
    return content;
}

}  // namespace quillmere
