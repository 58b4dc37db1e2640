#pragma once

// What the changes screen shows, worked out from the model's values: the two segments with their counts, the rows
// of the shown half, and which group the detail shows (or which empty state).
//
//     a known vendor's SDK group, current 1.9.2, latest 2.1.0    -> "Stripe SDK 2.x", "Shop · 1.9.2 → 2.1.0"
//     the same with current 2.0.1                                  -> "Stripe SDK 2.1.0"
//     releases on 3 and 17 March of this year                      -> "3–17 Mar"
//     releases on 28 February and 3 March                          -> "28 Feb – 3 Mar"
//     a doesn't-touch group on its latest version                  -> "Shop · only the CLI changed"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/model/screen_reads.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The model's values the screen and its detail read.
struct ChangesInputs {
    // The change groups in the model's order: breaks you, needs a look, doesn't touch you.
    std::vector<ChangeGroup> groups;
    // Must not be null.
    const Catalogue* catalogue = nullptr;
    // The sample's moment while sample data is shown, else the clock's.
    Date now{};
    Calendar calendar = Calendar::utc();
    bool isDemo = false;
    // The on-device summaries by group id.
    std::map<std::string, std::string> summaries;
    // Whether an on-device model can write summaries here.
    bool summariesAvailable = false;
    // What of the apps' release sources was read; none while nothing of any app was.
    std::optional<ReleaseSourcesRead> releases;
};

// The three texts of a group's row.
std::string listTitle(const ChangeGroup& group, const Catalogue& catalogue);
std::string changeDates(const ChangeGroup& group, Date now, const Calendar& calendar);
std::string changeSubtitle(const ChangeGroup& group);

// The text with its first character lower-cased.
std::string lowerFirstCharacter(const std::string& text);

struct ChangeRow {
    std::string id;
    std::string title;
    std::string dates;
    std::string subtitle;
    // Set in semibold.
    bool forYou = false;

    friend bool operator==(const ChangeRow&, const ChangeRow&) = default;
};

// The detail's empty state of a half.
struct EmptyChanges {
    std::string title;
    std::string description;
    // Drawn over the title: the tick says everything was read.
    bool tick = true;

    friend bool operator==(const EmptyChanges&, const EmptyChanges&) = default;
};

EmptyChanges emptyChanges(bool forYou);
// The same, but "Nothing to read" with its tick only when every release source was read; otherwise what was not,
// without the tick: "No release read yet" / "Not read since 09:55" (every one read before, none now, the time as of
// `now` in the calendar) / "Not every release read".
EmptyChanges emptyChanges(bool forYou, const std::optional<ReleaseSourcesRead>& releases, Date now,
                          const Calendar& calendar);

struct ChangesContent {
    // "For you · N" and "Not you · N", both counted over all groups.
    std::string forYouSegment;
    std::string notYouSegment;
    // The groups of the shown half, in the model's order.
    std::vector<ChangeRow> rows;
    // The index in the inputs' groups of the group the detail shows: the selected one, searched among all
    // groups, else the first of the shown half; nothing when neither is there.
    std::optional<std::size_t> detail;
    // Shown when there is no group to detail.
    EmptyChanges empty;

    friend bool operator==(const ChangesContent&, const ChangesContent&) = default;
};

// `inputs.catalogue` must not be null.
ChangesContent changesContent(const ChangesInputs& inputs, bool forYou, const std::optional<std::string>& selected);

}  // namespace quillmere
