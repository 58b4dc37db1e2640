#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/banner.hpp"
#include "app/platform/quiet_hours.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// What the tray panel reads of the model.
struct PanelInput {
    // The attention items above "for information", in order.
    std::vector<AttentionItem> needs;
    std::vector<WatchedApp> apps;
    std::optional<Overview> overview;
    // Names the vendors of open incidents; none names them by their id.
    const Catalogue* catalogue = nullptr;
    std::optional<Banner> banner;
    // The sample data's present moment, used instead of the clock while set.
    std::optional<Date> demoNow;
    int servicesWatched = 0;
    // The user's apps are watched and no notification server answers.
    bool notificationsMissing = false;
};

// One row of what needs the user: the item, and "Now" or "This week".
struct PanelRow {
    AttentionItem item;
    std::string when;

    friend bool operator==(const PanelRow&, const PanelRow&) = default;
};

// One coming-up line: the deadline's short line, and its day (" · renews itself" added when it does).
struct ComingUpLine {
    std::string text;
    std::string day;

    friend bool operator==(const ComingUpLine&, const ComingUpLine&) = default;
};

// The tray panel, top to bottom. A divider stands between two rows; another comes before the footer.
//
//     One thing needs you                     14:52
//     [day strip, when exactly one app is watched]
//     (•) Stripe is failing card payments     Now
//     COMING UP
//     gpt-4o retires · 2 apps                 3 Feb
//     shop.example couldn't be read.
//     --------------------------------------------
//     Open Quillmere                 Quiet until 08:00
struct PanelContent {
    // "One thing needs you", "3 things need you", "No connection since 14:52", "3 of 12 services couldn't be
    // checked", "All 12 services normal", "Quillmere reads no status page for your services" or "No apps yet".
    std::string title;
    // The incidents open for the apps when the title doesn't name them ("Shop might be affected by Supabase."), what
    // isn't checked when the title doesn't say it ("3 of 12 services couldn't be checked."), and the models in the
    // code whose pages weren't ("2 models in your code not checked yet."); empty when there is none of these.
    std::string unchecked;
    // When a source last answered, "HH:mm", with its day when that isn't today ("07:12 on 24 Nov"); empty while
    // none ever has.
    std::string lastPass;
    // The one watched app whose strip shows, and whether the strip is dimmed (offline).
    std::optional<WatchedApp> stripApp;
    bool stripDimmed = false;
    // The first three needs.
    std::vector<PanelRow> rows;
    // The first four upcoming obligations, merged across apps, each date kept from an earlier reading said so
    // (DeadlineText::asRead).
    std::vector<ComingUpLine> comingUp;
    // Under them, what of the date sources wasn't read, in the calendar's words (KnownLines::datesUnread); empty
    // when every one was, or when nothing is coming up.
    std::string comingUpUnread;
    // "Quiet until 08:00" while the quiet hours hold.
    std::optional<std::string> quietUntil;
};

inline constexpr std::size_t panelRowLimit = 3;
inline constexpr std::size_t panelComingUpLimit = 4;

// The panel's content at a moment of the clock (the sample's moment wins for deadlines while sample data is
// shown; quiet hours always follow the clock), in the user's calendar.
PanelContent panelContent(const PanelInput& input, Date clock, const Calendar& calendar, const QuietHours& quiet);

// The panel's heading for the needs, the overview's offline time, the incidents open for the apps (`open`, their
// titles as the needs-you rows word them) and what is known of the services with a status page (`known`): "One
// thing needs you", "No connection since 07:12 on 24 Nov" (the day named when it is not `now`'s), the one open
// title or, for more, `counted` (the distinct incidents, OpenLines::counted: "2 incidents might be affecting your
// apps"), "3 of 22 services couldn't be checked", "3 of 22 services couldn't be checked, 1 not checked yet", "5 of 5
// services not checked yet" when none was ever read, "5 of 5 services not checked since 09:55" when all were read
// before and none is now (the time as of `now` in the calendar); "All 22 services normal" only when every one is
// checked; with none that has a status page, "Quillmere reads no status page for your services".
std::string panelTitle(std::size_t needs, std::optional<Date> offlineSince, const KnownCounts& known,
                       const std::vector<std::string>& open = {}, std::optional<Date> now = std::nullopt,
                       const Calendar& calendar = Calendar::utc(), const std::string& counted = {});

}  // namespace quillmere
