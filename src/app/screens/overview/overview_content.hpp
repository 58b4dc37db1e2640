#pragma once

// What the overview screen shows, worked out from the model's values: which of its four states it is in, how
// many columns the app grid has, the first needs with the link to all of them, and the dates coming up.
//
//     no apps                                   -> noApps (even with an old overview)
//     apps, an overview, nothing above fyi      -> quiet
//     apps, no overview yet                     -> reading: "Reading…", no rows, "No dates seen in the year ahead.
//                                                  None of the date sources was read yet."
//     no dates, a domain that couldn't be read  -> the calendar's words: "No dates seen in the year ahead.
//                                                  shop.example couldn't be read."
//     7 apps                                    -> 4 columns
//     6 needs                                   -> 5 rows and "All 6 things for you"
//     3 apps' certificates for one host, one day -> one coming-up row "shop.example certificate"
//     a date whose page failed since 8 Dec      -> "gpt-4o retires · Shop · as read on 8 Dec; couldn't be read
//                                                  since", and under the rows what wasn't read, in the calendar's
//                                                  words

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/overview/overview_inputs.hpp"
#include "core/model/calendar.hpp"
#include "core/model/date.hpp"
#include "core/stack/deadlines/deadline.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/overview/overview.hpp"

namespace quillmere {

enum class OverviewState {
    // "No apps yet".
    noApps,
    // Nothing needs the user: the quiet overview.
    quiet,
    // Apps, but no overview yet.
    reading,
    normal,
};

OverviewState overviewState(bool hasApps, bool hasOverview, bool hasNeeds);

// As many columns as apps, at least 1 and at most 4.
int gridColumns(std::size_t apps);

// The needs listed on the overview, and the coming-up rows.
inline constexpr std::size_t overviewNeeds = 5;
inline constexpr std::size_t overviewDates = 5;

// "All 6 things for you" from six needs on; none below.
std::optional<std::string> allNeedsLink(std::size_t needs);

// One coming-up row: the deadline's line (with how it was read, for a date kept from an earlier reading) and its
// day, with " · renews itself" when it does.
struct ComingUpRow {
    std::string line;
    std::string when;

    friend bool operator==(const ComingUpRow&, const ComingUpRow&) = default;
};

// The deadlines dated at or after now, in their order, the same obligation of several apps merged into one that
// counts them ("2 apps"), the first five.
std::vector<ComingUpRow> comingUp(const std::vector<Deadline>& deadlines, Date now, const Calendar& calendar);


struct OverviewContent {
    OverviewState state = OverviewState::noApps;
    // The overview's headline, or "Reading…" without an overview; its detail line, when it has one, followed by what
    // isn't checked when the detail doesn't say it (KnownLines::besideAnswer).
    std::string headline;
    std::optional<std::string> detail;
    int columns = 1;
    // The first needs, and the link to all of them.
    std::vector<AttentionItem> needs;
    std::optional<std::string> allNeeds;
    std::vector<ComingUpRow> comingUp;
    // Shown under the coming-up rows: with none, the calendar's headline over no dates, hedged as the calendar
    // hedges it when not every date source was read; with some, the calendar's hedge alone (KnownLines::datesUnread),
    // empty when every date source was read.
    std::string noDates;

    friend bool operator==(const OverviewContent&, const OverviewContent&) = default;
};

OverviewContent overviewContent(const OverviewInputs& inputs);

// The rating moment may be cleared while the application is the active one, an overview is shown and nothing on
// it is to be acted on now.
bool ratingMayClear(bool applicationActive, const std::optional<Overview>& overview);

}  // namespace quillmere
