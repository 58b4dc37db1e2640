/*
 * Turns the sidebar's inputs into what it draws: the five screen rows with their badges, a row per
 * app with its recent days, which row is selected and the footer line. sidebarContent calls the
 * other functions in turn to fill each part, and each one can also be used alone.
 */
#include "app/screens/sidebar/sidebar_content.hpp"

#include <algorithm>

#include "app/model/banner_rules.hpp"
#include "app/model/screen_reads.hpp"

namespace quillmere {

namespace {

// Zero or a negative count shows no badge.
std::optional<int> badge(int count) { return count > 0 ? std::optional<int>(count) : std::nullopt; }

}  // namespace

std::vector<ScreenRow> screenRows(int needs, int changesForYou) {
    return {
        {Screen::of(Screen::Kind::overview), "Overview", "square.grid.2x2", std::nullopt},
        {Screen::of(Screen::Kind::needs), "Needs you", "exclamationmark.circle", badge(needs)},
        {Screen::of(Screen::Kind::changes), "Changes", "arrow.triangle.branch", badge(changesForYou)},
        {Screen::of(Screen::Kind::calendar), "Calendar", "calendar", std::nullopt},
        {Screen::of(Screen::Kind::history), "History", "clock", std::nullopt},
    };
}

int changesForYou(const std::vector<ChangeGroup>& groups) {
    return static_cast<int>(
        std::count_if(groups.begin(), groups.end(), [](const ChangeGroup& group) { return group.isForYou(); }));
}

// Incident screens have no row of their own, so the app they belong to, found by name, is selected
// instead. An unknown name selects nothing. Every other screen selects itself.
std::optional<Screen> sidebarSelection(const Screen& screen, const std::vector<WatchedApp>& apps) {
    if (screen.kind != Screen::Kind::incident) return screen;
    const auto app = ScreenReads::appNamed(apps, screen.app);
    if (!app) return std::nullopt;
    return Screen::appPage(app->id);
}

// Keeps the last sidebarShownDays entries, which are the newest when days run oldest first; strips
// no longer than that are shown whole.
std::vector<StripDay> recentDays(const std::vector<StripDay>& days) {
    if (days.size() <= sidebarShownDays) return days;
    return {days.end() - static_cast<std::ptrdiff_t>(sidebarShownDays), days.end()};
}

bool stripsDimmed(const std::optional<Banner>& banner) {
    // Only the offline banner dims the strips; other banners, and no banner at all, leave them as
    // they are.
    return banner && banner->kind == Banner::Kind::offline;
}

// Sample data always reads plural, as in "Sample data · 12 services". Otherwise 1 watched, 2
// unchecked and a last pass of "09:40" give "Watching 1 service · 2 unchecked · 09:40". A missing
// or empty last pass shows a dash.
std::string sidebarFooter(bool isDemo, int servicesWatched, int servicesUnchecked,
                          const std::optional<std::string>& lastPass) {
    const std::string count = std::to_string(servicesWatched);
    if (isDemo) return "Sample data · " + count + " services";
    const std::string noun = servicesWatched == 1 ? " service" : " services";
    const std::string unchecked =
        servicesUnchecked > 0 ? " · " + std::to_string(servicesUnchecked) + " unchecked" : std::string();
    const std::string time = lastPass && !lastPass->empty() ? *lastPass : std::string("—");
    return "Watching " + count + noun + unchecked + " · " + time;
}

SidebarContent sidebarContent(const SidebarInputs& inputs) {
    SidebarContent content;
    content.screens = screenRows(inputs.needs, changesForYou(inputs.groups));
    std::vector<WatchedApp> apps;
    for (const AppDays& entry : inputs.apps) {
        content.apps.push_back(AppRow{entry.app.id, entry.app.name, recentDays(entry.days)});
        apps.push_back(entry.app);
    }
    content.dimmed = stripsDimmed(inputs.banner);
    content.selection = sidebarSelection(inputs.screen, apps);
    std::optional<std::string> lastPass;
    // clockText gets the now as well when the inputs carry one; without a last read, the footer
    // shows the dash.
    if (inputs.lastRead) lastPass = inputs.now ? clockText(*inputs.lastRead, *inputs.now) : clockText(*inputs.lastRead);
    content.footer = sidebarFooter(inputs.isDemo, inputs.servicesWatched, inputs.servicesUnchecked, lastPass);
    return content;
}

}  // namespace quillmere
