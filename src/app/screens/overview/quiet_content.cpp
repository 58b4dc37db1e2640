/*
 * Works out the quiet overview's content from OverviewInputs: a strip combining every app's days
 * with its label, a sentence about the watched services, and three facts for the next date, this
 * week and releases read. quietContent is the entry point; it builds each app's knowledge once
 * with knownApps and passes the counts and the combined strip on to the sentence and the facts.
 * The quietSentence overloads call one another: the widest handles open incidents, the middle one
 * services that weren't checked, and the plainest the case where every service with a source was
 * checked. thisWeek, unreadSources and releasesRead are helpers local to this file.
 */
#include "app/screens/overview/quiet_content.hpp"

#include <algorithm>
#include <set>

#include "app/model/screen_reads.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/items/day_window.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/watch/lines/open_lines.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/overview/deadline_text.hpp"

namespace quillmere {

std::vector<StripDay> combinedStrip(const std::vector<std::vector<StripDay>>& weeks) {
    if (weeks.empty()) return {};
    std::vector<StripDay> combined;
    // The first app's week sets the length and the days; for a shorter week, a missing day matches
    // none of the tests.
    for (std::size_t i = 0; i < weeks.front().size(); ++i) {
        const auto any = [&weeks, i](auto test) {
            return std::any_of(weeks.begin(), weeks.end(),
                               [&](const std::vector<StripDay>& week) { return i < week.size() && test(week[i].state); });
        };
        const bool touched = any([](DayState state) { return state == DayState::needsYou || state == DayState::mightHave; });
        const bool uncounted = any([](DayState state) { return state == DayState::notCounted; });
        const bool unread = any([](DayState state) { return state == DayState::off || state == DayState::partial; });
        const bool allUnread = std::all_of(weeks.begin(), weeks.end(), [i](const std::vector<StripDay>& week) {
            return i < week.size() && week[i].state == DayState::off;
        });
        // Per day the first match wins: any app with needsYou or mightHave gives mightHave, then
        // any notCounted, then off only when every app was off, then any off or partial gives
        // partial, else normal. Example: one app off and one normal on a day gives partial; both
        // off gives off.
        const DayState state = touched     ? DayState::mightHave
                               : uncounted ? DayState::notCounted
                               : allUnread ? DayState::off
                               : unread    ? DayState::partial
                                           : DayState::normal;
        // Only the first week's day and the combined state are carried; the third field is left
        // default.
        combined.push_back(StripDay{weeks.front()[i].day, state, {}});
    }
    return combined;
}

bool anyNotNormal(const std::vector<StripDay>& days) {
    return std::any_of(days.begin(), days.end(), [](const StripDay& day) { return day.state != DayState::normal; });
}

// With 3 services and 1 app this reads "3 services across 1 app, all normal. …", with " now" after
// "normal" when some strip day wasn't normal.
std::string quietSentence(int servicesWatched, std::size_t apps, bool notAllNormal) {
    return std::to_string(servicesWatched) + " services across " + std::to_string(apps) + " app" +
           (apps == 1 ? "" : "s") + ", all normal" + (notAllNormal ? " now" : "") +
           ". Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.";
}

std::string quietSentence(int servicesWatched, std::size_t apps, bool notAllNormal, const KnownCounts& known,
                          Date now, const Calendar& calendar) {
    const int withSource = known.withSource();
    const auto across = [apps](int services) {
        return std::to_string(services) + " services across " + std::to_string(apps) + " app" + (apps == 1 ? "" : "s");
    };
    // Only services whose status page was read are counted as normal; none of the others is called so.
    if (withSource == 0) return across(servicesWatched) + ": " + KnownLines::noStatusPage(KnownLines::Whose::them) + ".";
    // Every service with a source was checked, so the count given is the checked services, not
    // servicesWatched.
    if (known.unchecked() == 0) return quietSentence(known.checked, apps, notAllNormal);
    const std::string unknown = KnownLines::unchecked(known, now, calendar);
    const auto state = KnownLines::unknownOf(known);
    // When nothing was read, or everything only before, no service is called normal and the
    // sentence ends after the unknown part.
    if (state == KnownLines::Unknown::nothingRead || state == KnownLines::Unknown::readBefore) {
        return across(withSource) + ", " + unknown + ".";
    }
    // Otherwise the checked ones are called normal, with " now" only when some were checked and
    // the strip had a day that wasn't normal.
    return across(withSource) + ": " + unknown + (known.checked > 0 ? std::string("; the rest are normal") : std::string()) +
           (known.checked > 0 && notAllNormal ? " now" : "") +
           ". Quillmere will tap you on the shoulder when something of yours changes.";
}

std::string quietSentence(int servicesWatched, std::size_t apps, bool notAllNormal, const KnownCounts& known,
                          const std::vector<std::string>& open, Date now, const Calendar& calendar) {
    // Open incidents take over the sentence; without them the version about unchecked services
    // decides.
    if (open.empty()) return quietSentence(servicesWatched, apps, notAllNormal, known, now, calendar);
    const std::string unknown = KnownLines::unchecked(known, now, calendar);
    // The open titles are listed, then the unchecked part after a semicolon when it isn't empty.
    return std::to_string(servicesWatched) + " services across " + std::to_string(apps) + " app" +
           (apps == 1 ? "" : "s") + ": " + Phrases::list(open) + (unknown.empty() ? "" : "; " + unknown) +
           ". Quillmere will tap you on the shoulder when something of yours changes.";
}

std::vector<AppKnowledge> knownApps(const OverviewInputs& inputs) {
    // Without an overview the knowledge searched is an empty list, so each app still gets an
    // entry, in the apps' order.
    static const std::vector<AppKnowledge> none;
    const std::vector<AppKnowledge>& read = inputs.overview ? inputs.overview->knowledge : none;
    std::vector<AppKnowledge> all;
    for (const WatchedApp& app : inputs.apps)
        all.push_back(Knowledge::knownOrNothing(read, app, inputs.catalogue, inputs.now));
    return all;
}

KnownCounts knownServices(const OverviewInputs& inputs) { return Knowledge::counts(knownApps(inputs)); }

std::optional<Deadline> nextDeadline(const std::vector<Deadline>& deadlines, Date now) {
    // The first deadline at or after now in the given order; the list isn't sorted here.
    const auto next = std::find_if(deadlines.begin(), deadlines.end(),
                                   [now](const Deadline& deadline) { return deadline.date >= now; });
    if (next == deadlines.end()) return std::nullopt;
    return *next;
}

int weekIncidents(const std::vector<IncidentAssessment>& incidents, const DayWindow& week, Date now) {
    // Incidents are gathered by id, so one incident assessed for several apps counts once;
    // maintenance is left out.
    std::set<std::string> ids;
    for (const IncidentAssessment& assessment : incidents)
        if (!assessment.incident.isMaintenance && IncidentReach::ranDuring(assessment, week.start, week.end, now))
            ids.insert(assessment.incident.id);
    return static_cast<int>(ids.size());
}

std::string releasesNote(const std::vector<ChangeGroup>& groups, bool isDemo, const std::vector<WatchedApp>& apps,
                         const std::function<bool(const std::string&)>& repoGranted) {
    // Changes to read come first; otherwise, outside the demo, an app whose repository isn't
    // granted, or a missing grant check, makes the note say the code wasn't read.
    if (const int toRead = changesForYou(groups); toRead > 0) return ScreenReads::changesToRead(toRead);
    const bool codeUnread = std::any_of(apps.begin(), apps.end(), [&repoGranted](const WatchedApp& app) {
        return !repoGranted || !repoGranted(app.id);
    });
    if (!isDemo && codeUnread) return "Quillmere hasn't read your code to check";
    return "Nothing touches your code";
}

namespace {

Fact thisWeek(int incidents, const KnownCounts& known, const RangeKnown& read, Date now, const Calendar& calendar) {
    // Each case returns; with no incidents the lines depend on how much of the week was read, and
    // only a fully read week reaches the quiet-week lines.
    if (incidents == 0 && read.services == 0) {
        return {"This week", "No status page read", KnownLines::noStatusPage(KnownLines::Whose::your)};
    }
    if (incidents == 0 && read.none() && (known.couldntBeChecked > 0 || known.notCheckedSince > 0)) {
        return {"This week", "Nothing read", text::upperFirst(KnownLines::unchecked(known, now, calendar))};
    }
    if (incidents == 0 && read.none()) return {"This week", "Nothing read yet", "Quillmere hasn't reached your services"};
    if (incidents == 0 && !read.all()) {
        const std::string unknown = KnownLines::unchecked(known, now, calendar);
        // The unknown services are named first; failing that, the first day read, as weekday and
        // day of month; failing that, a general line.
        const std::string why = !unknown.empty() ? text::upperFirst(unknown)
                                : read.since    ? "Read since " + Phrases::formatted(*read.since, calendar, "EEE d")
                                                : std::string("Not every day of it was read");
        return {"This week", "No vendor incidents seen", why};
    }
    // What has no status page had no week read: the quiet week is said of what has one.
    if (incidents == 0 && known.noSource > 0) {
        return {"This week", "No vendor incidents", "A quiet week for every service with a status page"};
    }
    if (incidents == 0) return {"This week", "No vendor incidents", "A quiet week for everything you use"};
    // With incidents, this note is a default that weekFact may replace.
    return {"This week", std::to_string(incidents) + " vendor incident" + (incidents == 1 ? "" : "s"),
            "None reached your apps"};
}

// The release sources not read: those asked that couldn't be, those read before and not since, and those never
// asked.
std::string unreadSources(const ReleaseSourcesRead& releases, Date now, const Calendar& calendar) {
    // notYet is what is left after read, failing and read before: 10 sources with 6 read, 1
    // failing and 2 read before leave 1 not read yet.
    const int notYet = releases.sources - releases.read - releases.failing - releases.readBefore;
    const std::string since =
        releases.lastRead ? "not read since " + KnownLines::lastReadWhen(*releases.lastRead, now, calendar)
                          : std::string("not read since");
    std::string said;
    for (const auto& [count, words] : {std::pair{releases.failing, std::string("couldn't be read")},
                                       std::pair{releases.readBefore, since},
                                       std::pair{notYet, std::string("not read yet")}}) {
        // Only non-zero counts are said, joined by commas: with the numbers above, "1 couldn't be
        // read, 2 not read since …, 1 not read yet".
        if (count > 0) said += (said.empty() ? "" : ", ") + std::to_string(count) + " " + words;
    }
    return said;
}

// "Everything you use" only when something of the apps was read and every release source of every app
// (changelogs, deprecations, SDK release feeds, retirement and lifecycle pages) is checked.
Fact releasesRead(const OverviewInputs& inputs, const Overview& overview) {
    const std::string note = releasesNote(inputs.groups, inputs.isDemo, inputs.apps, inputs.repoGranted);
    const Fact nothing{"Releases read", "Nothing yet", "Quillmere hasn't reached the release feeds"};
    // Nothing of any app answered yet: not even an app without release feeds has been read.
    const auto releases = ScreenReads::releaseSources(overview.knowledge, inputs.apps);
    // No release sources answered at all, or no apps, gives the "Nothing yet" fact.
    if (!releases || inputs.apps.empty()) return nothing;
    const int sources = releases->sources;
    const int checked = releases->read;
    // When nothing is read now, failures win over stale reads; all read before, with a last date,
    // says since when; none read before is still "Nothing yet".
    if (checked == 0 && releases->failing > 0) {
        return {"Releases read", "Nothing now", "Quillmere can't read the release feeds now"};
    }
    if (checked == 0 && releases->readBefore == sources && releases->lastRead) {
        const std::string since = KnownLines::lastReadWhen(*releases->lastRead, inputs.now, inputs.calendar);
        return {"Releases read", "Not since " + since, "Quillmere hasn't read the release feeds since"};
    }
    if (checked == 0 && releases->readBefore == 0 && sources > 0) return nothing;
    // With every source read now, the note is about changes or code rather than about reading.
    if (checked == sources) return {"Releases read", "Everything you use", note};
    // A model's page that fails now couldn't be checked, whether it was read before or not; one neither failing nor
    // read before is not checked yet.
    bool modelsUnchecked = false;
    bool modelsFailing = false;
    bool modelsNeverRead = false;
    std::optional<Date> modelsRead;
    // Model pages are gathered over each app that has knowledge; an app without an entry is
    // skipped.
    for (const WatchedApp& app : inputs.apps) {
        const AppKnowledge* known = Knowledge::find(overview.knowledge, app.name);
        if (known == nullptr) continue;
        modelsUnchecked = modelsUnchecked || !known->modelsUnchecked.empty();
        modelsFailing = modelsFailing || !known->modelsCouldntBeChecked.empty();
        // Some unchecked model is never read when fewer models were read before or are failing
        // than are unchecked.
        modelsNeverRead = modelsNeverRead || known->modelsReadBefore.size() + known->modelsCouldntBeChecked.size() <
                                                 known->modelsUnchecked.size();
        // The latest last-read date across apps is kept; value_or seeds it with the first date
        // seen.
        if (const auto last = known->modelsLastRead) modelsRead = std::max(modelsRead.value_or(*last), *last);
    }
    // Failing wins over never read; otherwise the note says when models were last read.
    const std::string models =
        modelsFailing                   ? std::string("Models in your code couldn't be checked")
        : modelsNeverRead || !modelsRead ? std::string("Models in your code not checked yet")
                                         : "Models in your code not checked since " +
                                               KnownLines::lastReadWhen(*modelsRead, inputs.now, inputs.calendar);
    // The value is sources read out of all sources; the note speaks of models when any model is
    // unchecked, otherwise of the sources not read.
    return {"Releases read", std::to_string(checked) + " of " + std::to_string(sources) + " sources",
            modelsUnchecked ? models : unreadSources(*releases, inputs.now, inputs.calendar)};
}

}  // namespace

Fact nextDateFact(const std::optional<Deadline>& next, const DatesRead& dates, Date now, const Calendar& calendar) {
    // The calendar's words for what wasn't read, as a card's note.
    std::string unread = KnownLines::datesUnread(dates, now, calendar);
    // The trailing full stop is dropped so the text can follow the deadline line after ". " or
    // stand alone as a note.
    if (unread.ends_with('.')) unread.pop_back();
    if (next) {
        const std::string line = DeadlineText::asRead(*next, now, calendar);
        return {"Next date", Phrases::day(next->date, now, calendar), unread.empty() ? line : line + ". " + unread};
    }
    // No deadline with some date source unread gives "None seen" and the unread note; only with
    // every source read does it say "None".
    if (!dates.all) return {"Next date", "None seen", unread};
    return {"Next date", "None", "Nothing in the year ahead"};
}

Fact weekFact(const std::vector<IncidentAssessment>& incidents, const std::vector<std::string>& open,
              const std::vector<AppKnowledge>& known, Date now, const Calendar& calendar, const Catalogue& catalogue) {
    // The week is the last weekDays days ending now, in the given calendar.
    const DayWindow week = lastDays(weekDays, now, calendar);
    const KnownCounts counts = Knowledge::counts(known);
    const RangeKnown read = Knowledge::over(known, week.start, week.end);
    const int count = weekIncidents(incidents, week, now);
    Fact fact = thisWeek(count, counts, read, now, calendar);
    // With no incidents, thisWeek's fact stands as it is.
    if (count == 0) return fact;
    std::set<std::string> reached;
    std::vector<const IncidentAssessment*> ran;
    // The same filter as weekIncidents picks the incidents that ran this week; reached holds the
    // ids whose reach decision counts.
    for (const IncidentAssessment& assessment : incidents) {
        if (assessment.incident.isMaintenance || !IncidentReach::ranDuring(assessment, week.start, week.end, now))
            continue;
        ran.push_back(&assessment);
        if (IncidentReach::decide(assessment, now).counts) reached.insert(assessment.incident.id);
    }
    // The incidents listed that touched no app say why they aren't counted, as history's headline does.
    const std::vector<std::string> notCounted = OpenLines::notCounted(ran, catalogue, now);
    // The note's order: open incident titles, then how many may have touched the apps, then why
    // others aren't counted, then that the week wasn't fully read; otherwise thisWeek's note
    // stays.
    if (!open.empty()) {
        fact.note = Phrases::list(open);
    } else if (!reached.empty()) {
        fact.note = std::to_string(reached.size()) + " may have touched your apps";
    } else if (!notCounted.empty()) {
        fact.note = "Not counted: " + Phrases::list(notCounted);
    } else if (!read.all()) {
        const std::string unknown = KnownLines::unchecked(counts, now, calendar);
        fact.note = "None seen reaching your apps; " + (unknown.empty() ? std::string("not every day of it was read") : unknown);
    }
    return fact;
}

QuietContent quietContent(const OverviewInputs& inputs) {
    static const Overview none;
    const Overview& overview = inputs.overview ? *inputs.overview : none;
    QuietContent content;
    const std::vector<AppKnowledge> knownAll = knownApps(inputs);
    const KnownCounts known = Knowledge::counts(knownAll);
    // A title is set only when nothingCheckedTitle gives one; otherwise content.title keeps its
    // default.
    if (std::string unknown = KnownLines::nothingCheckedTitle(known, inputs.now, inputs.calendar); !unknown.empty()) {
        content.title = std::move(unknown);
    }
    content.strip = combinedStrip(inputs.weeks);
    const bool notAllNormal = anyNotNormal(content.strip);
    const bool touched = std::any_of(content.strip.begin(), content.strip.end(), [](const StripDay& day) {
        return day.state == DayState::mightHave || day.state == DayState::notCounted;
    });
    static const Catalogue noCatalogue;
    // A default Catalogue is used when the inputs carry none.
    const Catalogue& catalogue = inputs.catalogue ? *inputs.catalogue : noCatalogue;
    const auto open = OpenLines::titles(overview.incidents, catalogue, inputs.now);
    // Any touched day or open incident gives "Mostly normal"; with no service having a status page
    // the label says so; otherwise it says whether every day was checked.
    if (touched || !open.empty()) {
        content.stripLabel = "Mostly normal";
    } else if (known.withSource() == 0) {
        content.stripLabel = KnownLines::noStatusPage(KnownLines::Whose::your);
    } else {
        content.stripLabel = notAllNormal ? "Not every day was checked" : "Every app normal on all of the last 8 days";
    }
    content.sentence = quietSentence(inputs.servicesWatched, inputs.apps.size(), notAllNormal, known, open,
                                     inputs.now, inputs.calendar);
    // The three facts in fixed order: next date, this week, releases read.
    content.facts = {
        nextDateFact(nextDeadline(overview.deadlines, inputs.now), ScreenReads::datesRead(inputs.overview, inputs.apps),
                     inputs.now, inputs.calendar),
        weekFact(overview.incidents, open, knownAll, inputs.now, inputs.calendar, catalogue),
        releasesRead(inputs, overview),
    };
    return content;
}

}  // namespace quillmere
