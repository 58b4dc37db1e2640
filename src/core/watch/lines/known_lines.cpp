/*
 * Builds the sentences for what is unknown of the watched services, models and date sources.
 * unknownOf classifies KnownCounts once, and unchecked, nothingCheckedTitle and uncheckedAmongAll
 * each switch on that class, falling back to counted when several services are in mixed states.
 * serviceState words a single service, modelsNotChecked merges model sets over every app, and
 * besideAnswer joins the services' and models' words for an overview. Times read before go through
 * lastReadWhen: a time of day on the current civil day, else Phrases::day.
 */
#include "core/watch/lines/known_lines.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::KnownLines {

std::string noStatusPage(Whose whose) {
    const std::string words = "Quillmere reads no status page for ";
    switch (whose) {
    case Whose::it: return words + "it";
    case Whose::them: return words + "them";
    case Whose::its: return words + "its services";
    case Whose::your: return words + "your services";
    case Whose::yourApps: return words + "the services your apps use";
    }
    // Reached only for a value outside the enumerators, which falls back to the "them" words.
    return words + "them";
}

std::string noStatusPageFor(const std::string& app) {
    return "Quillmere reads no status page for " + app + "'s services";
}

std::string lastReadWhen(Date last, Date now, const Calendar& calendar) {
    // Civil days are compared in the calendar's zone, so a read late on the previous day gives its
    // day, not its time.
    if (calendar.civilDay(last) == calendar.civilDay(now)) return Phrases::formatted(last, calendar, "HH:mm");
    return Phrases::day(last, now, calendar);
}

namespace {

// "since 09:55" for the counts' latest read.
std::string sinceLastRead(const KnownCounts& known, Date now, const Calendar& calendar) {
    // With no lastRead the phrase is the bare word "since", and the sentence around it carries the
    // rest.
    return known.lastRead ? "since " + lastReadWhen(*known.lastRead, now, calendar) : std::string("since");
}

}  // namespace

Unknown unknownOf(const KnownCounts& known) {
    // The tests run in order: nothing to say when none is unchecked or none has a source, then
    // nothingRead before nothingReadSince; a single service still left after those becomes
    // oneFailing.
    if (known.unchecked() <= 0 || known.withSource() <= 0) return Unknown::none;
    if (known.nothingRead()) return Unknown::nothingRead;
    if (known.nothingReadSince()) return Unknown::readBefore;
    if (known.withSource() == 1) return Unknown::oneFailing;
    return Unknown::counted;
}

std::string unchecked(const KnownCounts& known, Date now, const Calendar& calendar) {
    const int services = known.withSource();
    switch (unknownOf(known)) {
    case Unknown::none: return {};
    case Unknown::nothingRead:
        return services == 1 ? "not checked yet: Quillmere hasn't reached it"
                             : "not checked yet: Quillmere hasn't reached them";
    case Unknown::readBefore:
        return "not checked " + sinceLastRead(known, now, calendar) + ": Quillmere hasn't read " +
               (services == 1 ? "its status page" : "their status pages") + " since";
    case Unknown::oneFailing: return "couldn't be checked: Quillmere can't read its status page now";
    case Unknown::counted: break;
    }
    // Only the counted state reaches here.
    return counted(known, now, calendar);
}

std::string counted(const KnownCounts& known, Date now, const Calendar& calendar) {
    // The denominator is every service with a source, checked or not.
    const int services = known.withSource();
    // The first state counted names the whole ("3 of 5 services ..."), the others follow it.
    const std::vector<std::pair<int, std::string>> parts = {
        {known.couldntBeChecked, "couldn't be checked"},
        {known.notCheckedSince, "not checked " + sinceLastRead(known, now, calendar)},
        {known.notCheckedYet, "not checked yet"},
    };
    std::string said;
    for (const auto& [count, words] : parts) {
        // Zero counts are skipped; the first positive count carries "of N services", so 3 failing
        // and 1 read before of 5 gives "3 of 5 services couldn't be checked, 1 not checked since
        // 09:55".
        if (count <= 0) continue;
        said += said.empty() ? std::to_string(count) + " of " + std::to_string(services) + " services " + words
                             : ", " + std::to_string(count) + " " + words;
    }
    return said;
}

std::string nothingCheckedTitle(const KnownCounts& known, Date now, const Calendar& calendar) {
    // Empty unless nothingChecked holds, whatever unknownOf would say.
    if (!known.nothingChecked()) return {};
    // A title stands alone: "them" or "its" would name nothing before it.
    switch (unknownOf(known)) {
    case Unknown::nothingRead:
        return known.withSource() == 1 ? "Not checked yet: Quillmere hasn't reached your service."
                                       : "Not checked yet: Quillmere hasn't reached your services.";
    case Unknown::readBefore:
        return "Not checked " + sinceLastRead(known, now, calendar) + ": Quillmere hasn't read " +
               (known.withSource() == 1 ? "your service's status page" : "your services' status pages") + " since.";
    case Unknown::oneFailing: return "Couldn't be checked: Quillmere can't read your service's status page now.";
    // Counted and any other state fall back to the phrase, capitalised and closed with a full
    // stop, such as "2 of 2 services couldn't be checked."
    default: return text::upperFirst(unchecked(known, now, calendar)) + ".";
    }
}

std::string uncheckedAmongAll(const AppKnowledge& known, const Calendar& calendar) {
    const KnownCounts counts = Knowledge::counts(known);
    // Words are said as of known.asOf rather than a caller's moment.
    const std::string unknown = unchecked(counts, known.asOf, calendar);
    const Unknown state = unknownOf(counts);
    // These three states speak of every service with a source as "it" or "them"; when some of the
    // app's services have none, the count is prefixed, so 4 with a page of 6, none read, gives "4
    // not checked yet: Quillmere hasn't reached them".
    const bool ofEveryOne =
        state == Unknown::nothingRead || state == Unknown::readBefore || state == Unknown::oneFailing;
    if (ofEveryOne && counts.withSource() < static_cast<int>(known.services.size())) {
        return std::to_string(counts.withSource()) + " " + unknown;
    }
    return unknown;
}

std::string serviceState(const ServiceKnown& service, const std::string& vendor, Date now, const Calendar& calendar) {
    switch (service.known) {
    case Known::checked: return {};
    case Known::noSource: return noStatusPage(Whose::it) + ".";
    case Known::couldntBeChecked:
        // An unclear reading means the page answered but not all-clear; an empty headline drops
        // the quoted part.
        if (service.unclear) {
            const std::string said = vendor + "'s status page didn't say all is well";
            if (service.unclear->empty()) return "Couldn't be checked: " + said + ".";
            return "Couldn't be checked: " + said + ": \u201C" + *service.unclear + "\u201D";
        }
        return "Couldn't be checked: Quillmere can't read " + vendor + "'s status page now.";
    case Known::notCheckedSince:
    case Known::notCheckedYet:
        // Both states share one branch: the sentence depends only on whether lastRead gives a
        // date.
        if (const auto last = service.lastRead()) {
            return "Not checked since " + lastReadWhen(*last, now, calendar) + ": Quillmere hasn't read " + vendor +
                   "'s status page since.";
        }
        return "Not checked yet: Quillmere hasn't reached " + vendor + "'s status page.";
    }
    return {};
}

std::string modelsNotChecked(const std::vector<AppKnowledge>& knowledge, Date now, const Calendar& calendar) {
    // A model named by two apps is counted once, in the first state any app gives it of failing, read before and
    // never read.
    std::set<std::string> unchecked;
    std::set<std::string> failing;
    std::set<std::string> readBefore;
    std::optional<Date> last;
    for (const AppKnowledge& app : knowledge) {
        unchecked.insert(app.modelsUnchecked.begin(), app.modelsUnchecked.end());
        failing.insert(app.modelsCouldntBeChecked.begin(), app.modelsCouldntBeChecked.end());
        readBefore.insert(app.modelsReadBefore.begin(), app.modelsReadBefore.end());
        // last ends as the latest modelsLastRead over all apps; value_or seeds it with the first
        // one seen.
        if (app.modelsLastRead) last = std::max(last.value_or(*app.modelsLastRead), *app.modelsLastRead);
    }
    // Failing and read-before models are only counted when some model is unchecked.
    if (unchecked.empty()) return {};
    // A model both failing and read before counts only as failing, so the two sets no longer
    // overlap.
    std::erase_if(readBefore, [&failing](const std::string& model) { return failing.contains(model); });
    // The subtraction needs failing and readBefore to lie within unchecked; 5 unchecked, 2 failing
    // and 1 read before leave 2 not checked yet.
    const std::size_t notYet = unchecked.size() - failing.size() - readBefore.size();
    const std::string since = last ? "not checked since " + lastReadWhen(*last, now, calendar) : "not checked since";
    const std::vector<std::pair<std::size_t, std::string>> parts = {
        {failing.size(), "couldn't be checked"}, {readBefore.size(), since}, {notYet, "not checked yet"}};
    std::string said;
    for (const auto& [count, words] : parts) {
        if (count == 0) continue;
        // Only the first part names "models in your code"; later parts are bare counts.
        const std::string models = count == 1 ? std::string("One model") : std::to_string(count) + " models";
        said += said.empty() ? models + " in your code " + words : ", " + std::to_string(count) + " " + words;
    }
    return said;
}

std::string datesUnread(const DatesRead& dates, Date now, const Calendar& calendar) {
    // all and none are tested first, so the lists below are only said when some but not all
    // sources were read.
    if (dates.all) return {};
    if (dates.none) return "None of the date sources was read yet.";
    std::vector<std::string> said;
    if (!dates.domainsFailed.empty()) said.push_back(Phrases::list(dates.domainsFailed) + " couldn't be read.");
    if (!dates.domainsNotYet.empty()) {
        said.push_back(Phrases::list(dates.domainsNotYet) + (dates.domainsNotYet.size() == 1 ? " wasn't" : " weren't") +
                       " read yet.");
    }
    if (dates.othersUnread) {
        // Read before and not since, some of them failing now, or some never read.
        const std::string which = said.empty() ? "Not every date source " : "Not every other date source ";
        // A known last read wins; only without one does othersFailing choose between "could be
        // read." and "was read yet.".
        if (dates.othersLastRead) {
            said.push_back(which + "was read since " + lastReadWhen(*dates.othersLastRead, now, calendar) + ".");
        } else {
            said.push_back(which + (dates.othersFailing ? "could be read." : "was read yet."));
        }
    }
    std::string joined;
    // Sentences join with one space, each already ending in its full stop.
    for (const std::string& one : said) joined += (joined.empty() ? "" : " ") + one;
    return joined;
}

std::string noDatesAhead(const DatesRead& dates, Date now, const Calendar& calendar) {
    if (dates.all) return "No dates in the year ahead.";
    // The unread sentences follow the space after the first sentence.
    return "No dates seen in the year ahead. " + datesUnread(dates, now, calendar);
}

std::string besideAnswer(const std::vector<AttentionItem>& items, const std::vector<AppKnowledge>& knowledge,
                         Date now, const Calendar& calendar) {
    std::string said;
    const bool actNow = std::any_of(items.begin(), items.end(),
                                    [](const AttentionItem& item) { return item.level == Level::actNow; });
    if (actNow) {
        // Services are counted across every app's knowledge at once.
        const std::string services = unchecked(Knowledge::counts(knowledge), now, calendar);
        if (!services.empty()) said = text::upperFirst(services) + ".";
    }
    const std::string models = modelsNotChecked(knowledge, now, calendar);
    // The models' sentence follows the services' one with a space, or stands alone.
    if (!models.empty()) said += (said.empty() ? "" : " ") + models + ".";
    return said;
}

}  // namespace quillmere::KnownLines
