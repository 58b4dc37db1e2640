#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/screen.hpp"
#include "core/model/calendar.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/watch/overview/change_group.hpp"
#include "core/watch/overview/overview.hpp"
#include "core/watch/overview/strip_day.hpp"
#include "core/watch/state/watched_app.hpp"

// The small reads the screens make of the watched apps and the current overview. An absent overview reads as an
// empty one. The overview names apps by their name; navigation and bookmarks use the id.
namespace quillmere {

// How many release sources (changelogs, deprecations, SDK release feeds, lifecycles) the apps have, and how many of
// them were read.
struct ReleaseSourcesRead {
    int sources = 0;
    int read = 0;
    // Of those not read, the ones asked that couldn't be checked, and those read before and not since, with the
    // latest time one of these was read.
    int failing = 0;
    int readBefore = 0;
    std::optional<Date> lastRead = std::nullopt;

    friend bool operator==(const ReleaseSourcesRead&, const ReleaseSourcesRead&) = default;
};

}  // namespace quillmere

namespace quillmere::ScreenReads {

// What the overview knows of the app's services; none without an overview or when it lacks the app (the screens
// then read every service as not checked yet).
std::optional<AppKnowledge> knowledge(const std::optional<Overview>& overview, const WatchedApp& app);


// The app's strip of the last `days` days up to `now`, as far as its services were read (Strip::checked); every
// strip of every screen comes from here. Without an overview, or with one that lacks the app, nothing of it was
// read.
std::vector<StripDay> strip(const std::optional<Overview>& overview, const WatchedApp& app, const Catalogue& catalogue,
                            int days, Date now, const Calendar& calendar);

// While no status page of any app's services is checked (without an overview, or while every service with a status
// page is unchecked), what is not known of them, as a title (KnownLines::nothingCheckedTitle): "Not checked yet:
// Quillmere hasn't reached your services.", "Not checked since 09:55: Quillmere hasn't read your services' status
// pages since.", "2 of 2 services couldn't be checked."; none once one is checked, or when no app has a service
// with a status page. Times are said in the calendar as of the overview's moment.
std::optional<std::string> nothingChecked(const std::optional<Overview>& overview, const std::vector<WatchedApp>& apps,
                                          const Calendar& calendar);

// Whether the date sources of every app were read (Knowledge::datesRead): something of each app answered, each of
// its release sources (changelogs, deprecation, retirement and lifecycle pages) and the pages of the models in its
// code are checked, and each of its domains was read. No app reads as all read; without an overview, nothing of an
// app was.
DatesRead datesRead(const std::optional<Overview>& overview, const std::vector<WatchedApp>& apps);

// The first app with that id, or with exactly that name.
std::optional<WatchedApp> appWithId(const std::vector<WatchedApp>& apps, const std::string& id);
std::optional<WatchedApp> appNamed(const std::vector<WatchedApp>& apps, const std::string& name);

// The attention items above "for information", in the overview's order.
std::vector<AttentionItem> needs(const std::optional<Overview>& overview);

// The overview's releases grouped per app and package. Each group's version in use comes from the stack of the
// first app with the group's app name (two apps can share a name only in a hand-edited file).
std::vector<ChangeGroup> groups(const std::optional<Overview>& overview, const std::vector<WatchedApp>& apps);

// The overview's count of services watched; without an overview, the distinct services of all apps' stacks.
int servicesWatched(const std::optional<Overview>& overview, const std::vector<WatchedApp>& apps);

// The incidents judged for the app, in the overview's order; the first with that app name and incident id.
std::vector<IncidentAssessment> incidentsFor(const std::optional<Overview>& overview, const WatchedApp& app);
std::optional<IncidentAssessment> incident(const std::optional<Overview>& overview, const std::string& appName,
                                           const std::string& incidentId);

// What the incidents open for the app as read (their decisions open, IncidentReach::decide) say of it, for the
// screens that would otherwise call it normal: the one incident's title without "<app name>: " ("Shop might be
// affected by Supabase", "GitHub is affecting it (not counted: only code hosting)"), else their count ("2 incidents
// might be affecting Shop"); none when nothing is open for it. Such an incident can wait (it names no component, or
// reaches no customers), so it is not among the needs, yet it is not nothing.
std::optional<std::string> reachingNow(const WatchedApp& app, const std::vector<IncidentAssessment>& incidents,
                                       const Catalogue& catalogue, Date now);

// The line under an app's card: the title of the first item that needs the user about the app, without the
// "<app name>: " it may carry; else what reaches it now (`reaching`, from reachingNow); else how many of the app's
// change groups touch it ("Normal", "1 change to read", "3 changes to read").
std::string cardNote(const WatchedApp& app, const std::vector<AttentionItem>& needs,
                     const std::vector<ChangeGroup>& groups, const std::optional<std::string>& reaching);
// The same, but "Normal" only when every service of the app with a status page is checked (none known reads as
// nothing read): else "Not checked yet", "Not checked since 09:55" (every one read before, none now), "3 of 5
// services couldn't be checked", "2 of 5 services not checked yet", or, for an app none of whose services has a
// status page, "Quillmere reads no status page for its services".
std::string cardNote(const WatchedApp& app, const std::vector<AttentionItem>& needs,
                     const std::vector<ChangeGroup>& groups, const std::optional<std::string>& reaching,
                     const std::optional<AppKnowledge>& known, const Calendar& calendar);

// The title without every "<app name>: " it carries, scanned once from the left: "Shop: Stripe is down" of the
// app "Shop" gives "Stripe is down".
std::string withoutAppPrefix(const std::string& title, const std::string& appName);

// "1 change to read", "3 changes to read".
std::string changesToRead(long count);

// Where an attention item opens the main window: an incident of its app, the changes, the calendar or the needs
// list. The incident id is the last of the item id's pieces split at ":" at most twice, empty pieces dropped
// ("incident:App:abc:def" opens "abc:def"); an incident item without an app opens nothing.
std::optional<Screen> screenForItem(const AttentionItem& item);

// The release sources of the apps from what is known of them; none while an app is not known, or while no source
// of any app has answered.
std::optional<ReleaseSourcesRead> releaseSources(const std::vector<AppKnowledge>& knowledge,
                                                 const std::vector<WatchedApp>& apps);
// The same from the overview; none without one.
std::optional<ReleaseSourcesRead> releaseSources(const std::optional<Overview>& overview,
                                                 const std::vector<WatchedApp>& apps);

}  // namespace quillmere::ScreenReads
