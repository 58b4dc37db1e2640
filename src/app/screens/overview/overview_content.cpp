/*
 * Derives what the overview screen shows from OverviewInputs as plain values, with no widgets
 * involved. overviewContent is the entry point: it picks the state, builds the headline and
 * detail, sizes the app grid, keeps the first overviewNeeds needs, adds the all-needs link and the
 * coming-up rows, and chooses the note under the dates. ratingMayClear stands apart and is the
 * test the view's rating task runs.
 */
#include "app/screens/overview/overview_content.hpp"

#include <algorithm>

#include "app/model/screen_reads.hpp"
#include "core/model/phrases.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/overview/deadline_text.hpp"

namespace quillmere {

OverviewState overviewState(bool hasApps, bool hasOverview, bool hasNeeds) {
    // The order of checks matters: no apps wins over everything, then an overview with no needs is
    // quiet; without an overview the state is reading even when needs exist.
    if (!hasApps) return OverviewState::noApps;
    if (!hasNeeds && hasOverview) return OverviewState::quiet;
    if (!hasOverview) return OverviewState::reading;
    return OverviewState::normal;
}

// clamp keeps the grid between 1 and 4 columns: 0 apps gives 1, 3 gives 3, 7 gives 4.
int gridColumns(std::size_t apps) { return static_cast<int>(std::clamp<std::size_t>(apps, 1, 4)); }

std::optional<std::string> allNeedsLink(std::size_t needs) {
    // With overviewNeeds at 5, five needs give no link and six give "All 6 things for you".
    if (needs <= overviewNeeds) return std::nullopt;
    return "All " + std::to_string(needs) + " things for you";
}

std::vector<ComingUpRow> comingUp(const std::vector<Deadline>& deadlines, Date now, const Calendar& calendar) {
    std::vector<Deadline> ahead;
    std::copy_if(deadlines.begin(), deadlines.end(), std::back_inserter(ahead),
                 [now](const Deadline& deadline) { return deadline.date >= now; });
    std::vector<ComingUpRow> rows;
    for (const Deadline& deadline : DeadlineText::merged(ahead, false)) {
        // The cap applies after merging, so five rows may stand for more than five deadlines.
        if (rows.size() == overviewDates) break;
        rows.push_back({DeadlineText::asRead(deadline, now, calendar),
                        Phrases::day(deadline.date, now, calendar) + (deadline.renewsItself ? " · renews itself" : "")});
    }
    return rows;
}

OverviewContent overviewContent(const OverviewInputs& inputs) {
    OverviewContent content;
    content.state = overviewState(!inputs.apps.empty(), inputs.overview.has_value(), !inputs.needs.empty());
    content.headline = inputs.overview ? inputs.overview->answer.headline : "Reading…";
    if (inputs.overview) {
        content.detail = inputs.overview->answer.detail;
        // What isn't checked stays said whatever needs the user.
        const std::string unchecked = KnownLines::besideAnswer(inputs.overview->items, inputs.overview->knowledge,
                                                               inputs.now, inputs.calendar);
        // With a detail, the unchecked text follows it after whatever Phrases::fullStopAfter gives
        // and a space; with no detail the unchecked text becomes the whole detail.
        if (!unchecked.empty()) {
            content.detail = content.detail
                                 ? *content.detail + std::string(Phrases::fullStopAfter(*content.detail)) + " " + unchecked
                                 : unchecked;
        }
    }
    content.columns = gridColumns(inputs.apps.size());
    const std::size_t shown = std::min(inputs.needs.size(), overviewNeeds);
    // shown is at most needs.size(), so the copied range stays inside the vector; the cast gives
    // the iterator its signed offset.
    content.needs.assign(inputs.needs.begin(), inputs.needs.begin() + static_cast<std::ptrdiff_t>(shown));
    content.allNeeds = allNeedsLink(inputs.needs.size());
    // Without an overview comingUp stays empty, which selects noDatesAhead below.
    if (inputs.overview) content.comingUp = comingUp(inputs.overview->deadlines, inputs.now, inputs.calendar);
    const DatesRead dates = ScreenReads::datesRead(inputs.overview, inputs.apps);
    // With no rows the note says no dates are ahead; with rows it only says which date sources
    // weren't read.
    content.noDates = content.comingUp.empty() ? KnownLines::noDatesAhead(dates, inputs.now, inputs.calendar)
                                               : KnownLines::datesUnread(dates, inputs.now, inputs.calendar);
    return content;
}

bool ratingMayClear(bool applicationActive, const std::optional<Overview>& overview) {
    // Any actNow item blocks clearing; an overview with no items lets it clear as long as the
    // application is active.
    if (!applicationActive || !overview) return false;
    return std::none_of(overview->items.begin(), overview->items.end(),
                        [](const AttentionItem& item) { return item.level == Level::actNow; });
}

}  // namespace quillmere
