#pragma once

// What `make shots` draws: the main window over the sample data set on every screen, and with the offline and
// wake banners, each under a file name of its own.
//
//     overview, needs, changes, calendar, history, app-demo-brambleton, incident (the first incident that affects
//     its app), incident-open (the same incident while it is still open), offline-banner, wake-banner,
//     quiet-overview (the sample with nothing that needs the user)
//                                                -> "overview-light.png", "overview-dark.png",
//                                                   "overview-contrast-light.png", "overview-contrast-dark.png", ...

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/banner.hpp"
#include "app/model/screen.hpp"
#include "app/screens/app_page/app_page_inputs.hpp"
#include "app/screens/calendar/calendar_content.hpp"
#include "app/screens/changes/changes_content.hpp"
#include "app/screens/history/history_content.hpp"
#include "app/screens/incident/incident_inputs.hpp"
#include "app/screens/main/main_content.hpp"
#include "app/screens/needs/needs_content.hpp"
#include "app/screens/overview/overview_inputs.hpp"
#include "app/screens/theme/appearance.hpp"
#include "core/model/calendar.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/sample/demo_snapshot.hpp"

namespace quillmere {

class ScreenPage;

struct Shot {
    std::string name;
    Screen screen;
    std::optional<Banner> banner;
    // Drawn over the quiet sample (see quietSample).
    bool quiet = false;
    // Drawn over a newly added app that nothing has answered yet (see freshSample), outside sample data.
    bool fresh = false;
    // Drawn with the shot's incident still open (see withIncidentOpen).
    bool open = false;

    friend bool operator==(const Shot&, const Shot&) = default;
};

std::vector<Shot> shotList(const std::vector<WatchedApp>& apps, const std::optional<Overview>& overview);

std::string shotFile(const Shot& shot, bool dark);
// The shot's file name in any of the four appearances: "-light", "-dark", "-contrast-light", "-contrast-dark".
std::string shotFile(const Shot& shot, Appearance appearance);
// The ending of a picture's name for the appearance it is drawn in: "light", "dark", "contrast-light", ...
std::string appearanceName(Appearance appearance);

// The sample's first app, just added, with nothing read for it yet: the watch state is empty.
DemoSnapshot freshSample(const DemoSnapshot& sample);

// The overview and the page of that app: "new-app-overview", "new-app-page".
std::vector<Shot> freshShots(const std::vector<WatchedApp>& apps);

// The app's strip over `days` days at the sample's moment, its days before anything answered off.
std::vector<StripDay> sampleStrip(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                                  const WatchedApp& app, int days);

// The sample's overview over `days` days, its releases judged against the sample's own code.
Overview sampleOverview(const DemoSnapshot& sample, int days, const Calendar& calendar);

// The sample's overview with the items that need the user set aside: what the screens show of the sample on a
// day when nothing needs the user.
Overview quietSample(const Overview& overview);

// The overview with the incident `screen` shows taken as still open: the notice the user drafts while it lasts.
Overview withIncidentOpen(const Overview& overview, const Screen& screen);

// The main window's inputs for a shot of the sample: sample data, the sample's moment as the last pass, the
// screenshot option on, eight days.
MainInputs sampleInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                        const Shot& shot);

// What the needs-you screen shows of the sample at its moment.
NeedsInputs sampleNeedsInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar);

// What the overview screen shows of the sample at its moment, under `banner`.
OverviewInputs sampleOverviewInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                                    const std::optional<Banner>& banner = std::nullopt);

// What the changes screen shows of the sample at its moment.
ChangesInputs sampleChangesInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar);

// What the calendar screen shows of the sample at its moment.
CalendarInputs sampleCalendarInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar);

// What the history screen shows of the sample at its moment.
HistoryInputs sampleHistoryInputs(const DemoSnapshot& sample, const Overview& overview);

// What the page of the sample's app with that id shows at the sample's moment, over `days` days.
AppPageInputs sampleAppPageInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                                  const std::string& appId, const std::optional<Banner>& banner = std::nullopt,
                                  int days = 8);

// What the incident screen of the sample's app with that name and incident id shows at the sample's moment.
IncidentInputs sampleIncidentInputs(const DemoSnapshot& sample, const Overview& overview, const Calendar& calendar,
                                    const std::string& appName, const std::string& incidentId);

// The screen views over the sample; `sample`, `overview`, `calendar` and `banner` must outlive the views, which
// read `overview` and `banner` again on every refresh. App pages show `days` days.
std::function<ScreenPage*(const Detail&)> samplePages(const DemoSnapshot& sample, const Overview& overview,
                                                      const Calendar& calendar, const std::optional<Banner>& banner,
                                                      int days = 8);

}  // namespace quillmere
