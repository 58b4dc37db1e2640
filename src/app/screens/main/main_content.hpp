#pragma once

// What the main window shows for the current screen, worked out from the model's values: which screen view the
// detail area holds (with the identity that decides when it starts afresh), the toolbar's title and subtitle,
// which toolbar controls are up, what a pick of the range writes, and which sheet comes up next.
//
//     app("a1") of an app "Shop" at shop.example with its repository  -> app page "a1", "Shop",
//                                                                          "shop.example · repo granted", range
//     app("gone")                                                       -> overview, "", "", range
//     incident(app: "Shop", id: "stripe:9") of a vendor not catalogued  -> incident ("Shop", "stripe:9"), "stripe"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/model/banner.hpp"
#include "app/model/screen.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The screen views of the detail area.
enum class DetailKind {
    overview,
    needs,
    changes,
    calendar,
    history,
    appPage,
    incident,
};

// A view for the detail area and its identity: the app's id for an app page; the app's name and, in `incident`,
// the incident's id for an incident (kept apart, so no two pairs can be taken for one). A view is built afresh
// when any of them changes, and refreshed otherwise.
struct Detail {
    Detail(DetailKind kind = DetailKind::overview, std::string identity = {}, std::string incident = {})
        : kind(kind), identity(std::move(identity)), incident(std::move(incident)) {}

    DetailKind kind;
    std::string identity;
    std::string incident;

    friend bool operator==(const Detail&, const Detail&) = default;
};

// An app or incident that is not (or no longer) there shows the overview.
Detail detailFor(const Screen& screen, const std::vector<WatchedApp>& apps, const std::optional<Overview>& overview);

// "Overview", "Needs you"...; an app's name; an incident's vendor as the catalogue names it (its id when the
// catalogue lacks it); empty for an app or incident that is not there.
std::string titleFor(const Screen& screen, const std::vector<WatchedApp>& apps,
                     const std::optional<Overview>& overview, const Catalogue& catalogue);

// The app's first domain and "repo granted", joined by " · ", each when it applies.
std::string appSubtitle(const WatchedApp& app, bool repoGranted);

struct ToolbarContent {
    std::string title;
    std::string subtitle;
    // "Leave sample data", shown only in sample data outside screenshots.
    bool leaveSample = false;
    // The range picker, on the overview and the app pages.
    bool range = false;

    friend bool operator==(const ToolbarContent&, const ToolbarContent&) = default;
};

// `repoGranted` answers for an app id.
ToolbarContent toolbarFor(const Screen& screen, const std::vector<WatchedApp>& apps,
                          const std::optional<Overview>& overview, const Catalogue& catalogue, bool isDemo, bool shot,
                          const std::function<bool(const std::string&)>& repoGranted);

// The range picker's choices, in days.
inline constexpr std::array<int, 3> rangeChoices{8, 30, 90};

// What picking a range writes: the picked number of days when it differs from the current one, else nothing.
// Either way the overview is refreshed.
std::optional<int> rangeToWrite(int current, int picked);

// The two sheets the model can ask for. One is up at a time; the other waits until it has closed.
enum class Sheet {
    addApp,
    background,
};

std::optional<Sheet> sheetToPresent(bool showAddApp, bool askBackground, std::optional<Sheet> open);

// The model's values the main window shows.
struct MainInputs {
    bool showWelcome = false;
    // The saved state has been read.
    bool stateRead = true;
    // The screen, the apps with their strips, the banner, sample data and the last pass.
    SidebarInputs sidebar;
    std::optional<Overview> overview;
    const Catalogue* catalogue = nullptr;
    // The screenshot launch option.
    bool shot = false;
    int range = 8;
    bool showAddApp = false;
    bool askBackground = false;
    // Whether the code index holds a repository for an app id.
    std::function<bool(const std::string&)> repoGranted;
};

// What the window says while the saved state is read, which for a large state can take a while.
inline constexpr std::string_view readingSentence = "Reading your watched apps and their history…";

// Everything the main window draws.
struct MainState {
    bool welcome = false;
    // Nothing is shown yet but `readingSentence`: the saved state is still being read.
    bool waiting = false;
    SidebarContent sidebar;
    ToolbarContent toolbar;
    int range = 8;
    std::optional<Banner> banner;
    Detail detail;
    bool showAddApp = false;
    bool askBackground = false;

    friend bool operator==(const MainState&, const MainState&) = default;
};

// `inputs.catalogue` must not be null.
MainState mainState(const MainInputs& inputs);

}  // namespace quillmere
