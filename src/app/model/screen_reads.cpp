/*
 * Reads the screens make of an overview and the watched apps. Each accepts an absent overview and
 * answers as if nothing were known yet. Knowledge and incidents are matched by app name, while app
 * pages go by id. A card note is built in two layers: the basic note first, then a knowledge-based
 * note only when the basic one is "Normal".
 */
#include "app/model/screen_reads.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/lines.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/watch/overview/change_groups.hpp"
#include "core/watch/overview/strip.hpp"

namespace quillmere::ScreenReads {

std::optional<AppKnowledge> knowledge(const std::optional<Overview>& overview, const WatchedApp& app) {
    if (!overview) return std::nullopt;
    // The lookup goes by the app's name, not its id.
    const AppKnowledge* found = Knowledge::find(overview->knowledge, app.name);
    if (found == nullptr) return std::nullopt;
    return *found;
}

namespace {

// The moment the knowledge was worked out (the latest of its apps').
Date asOf(const std::vector<AppKnowledge>& knowledge) {
    Date latest{};
    // Starts from a default Date, so an empty list yields that default.
    for (const AppKnowledge& app : knowledge) latest = std::max(latest, app.asOf);
    return latest;
}

}  // namespace

std::optional<std::string> nothingChecked(const std::optional<Overview>& overview, const std::vector<WatchedApp>& apps,
                                          const Calendar& calendar) {
    if (!overview) {
        const bool any =
            std::any_of(apps.begin(), apps.end(), [](const WatchedApp& app) { return !app.stack.services.empty(); });
        // No app uses any service, so there is nothing to report as unchecked.
        if (!any) return std::nullopt;
        // Before the first overview nothing is known of any service: the words of several never read.
        return KnownLines::nothingCheckedTitle(KnownCounts{.notCheckedYet = 2}, Date{}, Calendar::utc());
    }
    const KnownCounts counts = Knowledge::counts(overview->knowledge);
    // An empty title from KnownLines is turned into none.
    const std::string title = KnownLines::nothingCheckedTitle(counts, asOf(overview->knowledge), calendar);
    if (title.empty()) return std::nullopt;
    return title;
}


DatesRead datesRead(const std::optional<Overview>& overview, const std::vector<WatchedApp>& apps) {
    std::vector<AppKnowledge> known;
    bool unknownApp = false;
    for (const WatchedApp& app : apps) {
        // Without an overview, every app takes the unknown path below.
        const AppKnowledge* found = overview ? Knowledge::find(overview->knowledge, app.name) : nullptr;
        if (found != nullptr) {
            known.push_back(*found);
            continue;
        }
        // Nothing of an app the overview doesn't know was read: not its sources, not its domains.
        unknownApp = true;
        AppKnowledge none;
        none.app = app.name;
        // Its domains are listed as not yet read, so the dates still count them.
        for (const std::string& domain : app.domains) none.domains.push_back({domain, DomainKnown::Read::notYet});
        known.push_back(std::move(none));
    }
    DatesRead dates = Knowledge::datesRead(known);
    if (unknownApp) {
        // Which release and lifecycle sources such an app has is worked out with its overview: none is read yet.
        dates.othersUnread = true;
        dates.othersLastRead.reset();
        dates.all = false;
        // With no overview at all, nothing has been read for any app.
        if (!overview) dates.none = true;
    }
    return dates;
}

std::vector<StripDay> strip(const std::optional<Overview>& overview, const WatchedApp& app, const Catalogue& catalogue,
                            int days, Date now, const Calendar& calendar) {
    // Static empty lists make each conditional below an lvalue of the same type, so the overview's
    // lists are passed on without a copy.
    static const std::vector<IncidentAssessment> none;
    static const std::vector<AppKnowledge> nothing;
    const AppKnowledge known = Knowledge::knownOrNothing(overview ? overview->knowledge : nothing, app, &catalogue, now);
    return Strip::read(app.name, overview ? overview->incidents : none, catalogue, days, now, calendar, known);
}

std::optional<WatchedApp> appWithId(const std::vector<WatchedApp>& apps, const std::string& id) {
    // With duplicate ids, the first in the user's order is returned.
    const auto found = std::find_if(apps.begin(), apps.end(), [&id](const WatchedApp& app) { return app.id == id; });
    if (found == apps.end()) return std::nullopt;
    return *found;
}

std::optional<WatchedApp> appNamed(const std::vector<WatchedApp>& apps, const std::string& name) {
    const auto found =
        std::find_if(apps.begin(), apps.end(), [&name](const WatchedApp& app) { return app.name == name; });
    if (found == apps.end()) return std::nullopt;
    return *found;
}

std::vector<AttentionItem> needs(const std::optional<Overview>& overview) {
    std::vector<AttentionItem> items;
    if (!overview) return items;
    // Keeps the overview's order and leaves out items at Level::fyi or below.
    std::copy_if(overview->items.begin(), overview->items.end(), std::back_inserter(items),
                 [](const AttentionItem& item) { return item.level > Level::fyi; });
    return items;
}

std::vector<ChangeGroup> groups(const std::optional<Overview>& overview, const std::vector<WatchedApp>& apps) {
    if (!overview) return {};
    // The stacks are keyed by app name; emplace keeps the first app's stack when two apps share a
    // name.
    std::map<std::string, AppStack> stacks;
    for (const auto& app : apps) stacks.emplace(app.name, app.stack);
    return ChangeGroups::group(overview->changes, stacks);
}

int servicesWatched(const std::optional<Overview>& overview, const std::vector<WatchedApp>& apps) {
    // Once an overview exists, its own count is used even if the apps have changed since.
    if (overview) return overview->servicesWatched;
    // Before the first overview, distinct services are counted across all stacks; for example,
    // apps using {A, B} and {B, C} give 3.
    std::unordered_set<ServiceRef> services;
    for (const auto& app : apps) {
        for (const auto& used : app.stack.services) services.insert(used.service);
    }
    return static_cast<int>(services.size());
}

std::vector<IncidentAssessment> incidentsFor(const std::optional<Overview>& overview, const WatchedApp& app) {
    std::vector<IncidentAssessment> found;
    if (!overview) return found;
    std::copy_if(overview->incidents.begin(), overview->incidents.end(), std::back_inserter(found),
                 [&app](const IncidentAssessment& assessment) { return assessment.app == app.name; });
    return found;
}

std::optional<IncidentAssessment> incident(const std::optional<Overview>& overview, const std::string& appName,
                                           const std::string& incidentId) {
    if (!overview) return std::nullopt;
    for (const auto& assessment : overview->incidents) {
        // An incident is identified by app name and incident id together; the first match is
        // returned.
        if (assessment.app == appName && assessment.incident.id == incidentId) return assessment;
    }
    return std::nullopt;
}

std::string withoutAppPrefix(const std::string& title, const std::string& appName) {
    const std::string part = appName + ": ";
    std::string text = title;
    // Removes every occurrence, not only a leading one: with app "Mail", "Mail: sync down, Mail:
    // retry" becomes "sync down, retry". The search resumes at the erase point, so text joined by
    // an erase is checked again.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

std::optional<std::string> reachingNow(const WatchedApp& app, const std::vector<IncidentAssessment>& incidents,
                                       const Catalogue& catalogue, Date now) {
    return OpenLines::ofApp(app.name, incidents, catalogue, now);
}

std::string cardNote(const WatchedApp& app, const std::vector<AttentionItem>& needs,
                     const std::vector<ChangeGroup>& groups, const std::optional<std::string>& reaching) {
    // The first needs item for this app wins, ahead of any open-incident line or change count.
    for (const auto& item : needs) {
        if (item.app == app.name) return withoutAppPrefix(item.title, app.name);
    }
    if (reaching) return *reaching;
    const auto toRead = std::count_if(groups.begin(), groups.end(), [&app](const ChangeGroup& group) {
        return group.app == app.name && group.isForYou();
    });
    // "Normal" is the value the knowledge-aware overload checks for before adding its own note.
    if (toRead == 0) return "Normal";
    // For example, three groups of this app marked for you give "3 changes to read".
    return changesToRead(toRead);
}

std::string cardNote(const WatchedApp& app, const std::vector<AttentionItem>& needs,
                     const std::vector<ChangeGroup>& groups, const std::optional<std::string>& reaching,
                     const std::optional<AppKnowledge>& known, const Calendar& calendar) {
    const std::string note = cardNote(app, needs, groups, reaching);
    // Any note other than "Normal" already says more than the knowledge could.
    if (note != "Normal") return note;
    // Without knowledge, an app with services reads "Not checked yet", and an app without any
    // keeps "Normal".
    if (!known) return app.stack.services.empty() ? note : "Not checked yet";
    // An app with no source at all gets the no-status-page line.
    if (known->withSource() == 0) return KnownLines::noStatusPage(KnownLines::Whose::its);
    const KnownCounts counts = Knowledge::counts(*known);
    switch (KnownLines::unknownOf(counts)) {
    case KnownLines::Unknown::none: return note;
    case KnownLines::Unknown::nothingRead: return "Not checked yet";
    case KnownLines::Unknown::readBefore:
        // Read before, but with no time kept, it reads as a bare "Not checked since".
        if (!counts.lastRead) return "Not checked since";
        return "Not checked since " + KnownLines::lastReadWhen(*counts.lastRead, known->asOf, calendar);
    // The remaining unknown cases take the unchecked line with its first letter upper-cased.
    default: return text::upperFirst(KnownLines::unchecked(counts, known->asOf, calendar));
    }
}

// For example, 1 gives "1 change to read" and 5 gives "5 changes to read". Zero would read "0
// changes to read", so cardNote returns "Normal" before calling.
std::string changesToRead(long count) {
    if (count == 1) return "1 change to read";
    return std::to_string(count) + " changes to read";
}

namespace {

// The id split at ":" into at most three pieces, empty pieces dropped; the third keeps every further ":".
std::vector<std::string> idPieces(const std::string& itemId) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < itemId.size(); ++at) {
        if (itemId[at] != ':') continue;
        const bool appended = at > start;
        if (appended) pieces.push_back(itemId.substr(start, at - start));
        start = at + 1;
        // For example, "inc::svc:abc:1" gives "inc", "svc" and "abc:1". The doubled colon adds no
        // piece, and after the second piece the loop stops, so the rest stays whole.
        if (appended && pieces.size() == 2) break;
    }
    // A trailing colon leaves nothing to append, so "a:b:" gives two pieces.
    if (start < itemId.size()) pieces.push_back(itemId.substr(start));
    return pieces;
}

}  // namespace

std::optional<Screen> screenForItem(const AttentionItem& item) {
    switch (item.kind) {
        case AttentionItem::Kind::incident: {
            if (!item.app) return std::nullopt;
            const auto pieces = idPieces(item.id);
            // An id made only of colons yields no pieces, and so no screen.
            if (pieces.empty()) return std::nullopt;
            // The last piece is taken as the incident id, so "inc:svc:abc:1" gives "abc:1". An id
            // without a colon is used whole.
            return Screen::incidentOf(*item.app, pieces.back());
        }
        case AttentionItem::Kind::change:
            return Screen::of(Screen::Kind::changes);
        case AttentionItem::Kind::deadline:
            return Screen::of(Screen::Kind::calendar);
        case AttentionItem::Kind::mail:
            return Screen::of(Screen::Kind::needs);
    }
    // Reached only for a kind value outside the listed enumerators.
    return std::nullopt;
}

std::optional<ReleaseSourcesRead> releaseSources(const std::vector<AppKnowledge>& knowledge,
                                                 const std::vector<WatchedApp>& apps) {
    ReleaseSourcesRead read;
    bool answered = false;
    for (const WatchedApp& app : apps) {
        const AppKnowledge* known = Knowledge::find(knowledge, app.name);
        // Any app missing from the knowledge makes the whole answer none, not a partial sum.
        if (known == nullptr) return std::nullopt;
        read.sources += known->releaseSources;
        read.read += known->releaseSourcesChecked;
        read.failing += known->releaseSourcesCouldntBeChecked;
        read.readBefore += known->releaseSourcesReadBefore;
        // Keeps the latest time across apps; value_or seeds it with the first time found.
        if (const auto last = known->releasesLastRead) read.lastRead = std::max(read.lastRead.value_or(*last), *last);
        answered = answered || known->firstAnswer.has_value();
    }
    // Unless at least one app has had a first answer, the sums are not offered. With no apps at
    // all, an empty read is returned.
    if (!answered && !apps.empty()) return std::nullopt;
    return read;
}

std::optional<ReleaseSourcesRead> releaseSources(const std::optional<Overview>& overview,
                                                 const std::vector<WatchedApp>& apps) {
    if (!overview) return std::nullopt;
    return releaseSources(overview->knowledge, apps);
}

}  // namespace quillmere::ScreenReads
