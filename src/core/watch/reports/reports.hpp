#pragma once

// The two documents the user can export, written as Markdown, and the typed lines a PDF is laid out from. Pure:
// the present moment and the calendar are arguments.
//
//     monthly(overview, apps, catalogue, 28 Oct 2026 15:00, london)
//       # Quillmere report · 28 September 2026 to 28 October 2026
//
//       Nothing needs you. All 9 services your apps use are running normally.
//
//       ## Shop
//
//       - **4 services** watched
//       - **2 vendor incidents** in 30 days: 1 affecting Shop, 0 might have, 1 not you
//         - 27 Oct · Stripe · Elevated API error rates · Checkout calls the API on every order.
//       - **3 releases read**, 1 for you
//         - v17.0.0 · Breaks you · “Removed `charges.create`” · `charges.create` in src/pay.ts:12
//       - **Dates ahead**
//         - 31 Mar 2027 · Shop: gpt-4o retires on 31 Mar 2027
//
//       _Read on this computer by Quillmere. …_
//
//     inventory(apps, catalogue)
//       # Stack inventory
//
//       ## Shop
//
//       | Service | Layer | What it does | Version or model |
//       |---|---|---|---|
//       | OpenAI | Calls | captions | openai 4.52.0, gpt-4o |
//
//       Runtimes: nodejs 22

#include <string>
#include <string_view>
#include <vector>

#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/reports/print_line.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere::Reports {

// The monthly report over the 30 days before `now`: the window in long dates, the overview's answer, then for each
// app in the order given its services, its incidents of the window (planned maintenance left out; from the day the
// app was first read, "since" that day, when that lies within the window), with the days its status pages were not
// all read all through named ("7–14 Dec not read, 15 Dec read only in part"), counted as every screen decides them
// (IncidentReach::decide: affecting and might have only what counts against the app, then not you, then ", 1 not
// counted: Vercel (didn't say which part)" when some are neither; the
// affecting ones listed), its releases (the first 8 for the user listed), its first 6 dates at or after `now` under "Dates
// ahead" and every date already past under "Past due" (deadlines without an app under every app), and a closing
// line. Short dates are written in `calendar` relative to `now`.
std::string monthly(const Overview& overview, const std::vector<WatchedApp>& apps, const Catalogue& catalogue,
                    Date now, const Calendar& calendar);

// The stack inventory: for each app a table of its services sorted by display name (equal names keep their stack
// order) with layer, feature, and the versions of the vendor's SDKs the app declares and the app's models of the
// vendor's model families, then the app's distinct runtimes.
std::string inventory(const std::vector<WatchedApp>& apps, const Catalogue& catalogue);

// The text split at every line feed (a final line feed gives a final empty line), each line typed by its Markdown
// marker: "# " a title, "## " a heading, spaces then "- " a bullet nested (spaces ÷ 2) deep, anything else text.
std::vector<PrintLine> printLines(std::string_view markdown);

}  // namespace quillmere::Reports
