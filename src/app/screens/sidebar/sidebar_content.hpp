#pragma once

// What the sidebar shows, worked out from the model's values: the five screen rows with their badges, one row
// per app with its four most recent days, the selection, which follows the screen shown, and the footer.
//
//     screen incident(app: "Shop", id: "x"), an app "Shop" with id "a1"  -> the row app("a1") is selected
//     sample data, 23 services                                            -> "Sample data · 23 services"
//     live, 1 service, last read at 14:05                                 -> "Watching 1 service · 14:05"
//     live, 0 services, nothing read yet                                  -> "Watching 0 services · —"
//     live, 22 services of which 3 couldn't be checked, read at 14:05     -> "Watching 22 services · 3 unchecked · 14:05"

#include <optional>
#include <string>
#include <vector>

#include "app/model/banner.hpp"
#include "app/model/screen.hpp"
#include "core/model/date.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// One of the five rows that cover all apps. A badge of 0 is not drawn, so it is absent.
struct ScreenRow {
    Screen screen;
    std::string title;
    std::string symbol;
    std::optional<int> badge;

    friend bool operator==(const ScreenRow&, const ScreenRow&) = default;
};

// An app's row: its id (the row's identity), its name and its most recent days, today last.
struct AppRow {
    std::string id;
    std::string name;
    std::vector<StripDay> days;

    friend bool operator==(const AppRow&, const AppRow&) = default;
};

struct SidebarContent {
    std::vector<ScreenRow> screens;
    std::vector<AppRow> apps;
    // The app strips are dimmed while the offline banner is up.
    bool dimmed = false;
    std::optional<Screen> selection;
    std::string footer;

    friend bool operator==(const SidebarContent&, const SidebarContent&) = default;
};

// An app with its strip over the sidebar's eight days.
struct AppDays {
    WatchedApp app;
    std::vector<StripDay> days;
};

struct SidebarInputs {
    Screen screen;
    std::vector<AppDays> apps;
    // How many attention items need the user.
    int needs = 0;
    std::vector<ChangeGroup> groups;
    std::optional<Banner> banner;
    bool isDemo = false;
    // When a source last answered (the overview's); absent while none ever has. The footer's time is this one, so
    // that it never names a pass that read nothing.
    std::optional<Date> lastRead;
    // The present moment: a last read on another day names its day ("07:12 on 24 Nov").
    std::optional<Date> now;
    int servicesWatched = 0;
    // Of those, the services whose status or releases couldn't be read, or weren't yet.
    int servicesUnchecked = 0;
};

// The sidebar asks for eight days of each app's strip and shows the last four.
inline constexpr int sidebarStripDays = 8;
inline constexpr std::size_t sidebarShownDays = 4;

std::vector<ScreenRow> screenRows(int needs, int changesForYou);

// The change groups that touch the apps: those that break them or need a look.
int changesForYou(const std::vector<ChangeGroup>& groups);

// The row an incident's screen selects is its app's, found by name; none when no app has that name. Any other
// screen selects its own row.
std::optional<Screen> sidebarSelection(const Screen& screen, const std::vector<WatchedApp>& apps);

std::vector<StripDay> recentDays(const std::vector<StripDay>& days);

bool stripsDimmed(const std::optional<Banner>& banner);

// `lastPass` is the time of the last watch pass as the clock shows it ("14:05"), none (or empty) before the first
// pass, when the line ends in "—".
std::string sidebarFooter(bool isDemo, int servicesWatched, int servicesUnchecked,
                          const std::optional<std::string>& lastPass);

SidebarContent sidebarContent(const SidebarInputs& inputs);

}  // namespace quillmere
