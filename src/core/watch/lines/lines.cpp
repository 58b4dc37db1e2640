/*
 * Builds the user-facing lines of the watch view: incident titles and verdicts, change lines,
 * deadline titles and details, the overview's answer and the caught-up line after sleep. answer
 * ranks items by level: act-now items take the title, then this-week items, and only when neither
 * exists do the quiet line or nothingCheckedTitle speak. The quiet line combines incidentsLine
 * with notCheckedLine or allNormalLine, both decided from KnownCounts. Parts of a line are joined
 * with a middle dot, and reason sentences pass through lowerFirst so they read on after a verdict
 * word and comma.
 */
#include "core/watch/lines/lines.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <variant>

#include "core/model/phrases.hpp"
#include "core/model/text/unicode.hpp"
#include "core/watch/lines/known_lines.hpp"

namespace quillmere::Lines {
namespace {

constexpr std::string_view dot = " \u00B7 ";

// Words that open a reason sentence and read on in lower case after the verdict word and a comma.
constexpr std::array<std::string_view, 8> continuingWords{"Only", "No", "Nothing", "Planned", "Your", "It", "A", "The"};

// The text's leading run of letters is exactly `word`: the word ends on a character boundary and no letter follows.
bool leadingWordIs(std::string_view text, std::string_view word) {
    if (!text.starts_with(word)) return false;
    if (text.size() == word.size()) return true;
    // A combining mark after the word's last letter would join that letter into another character.
    if (text::graphemePrefix(text, word.size()).size() != word.size()) return false;
    const auto next = text::firstCodePoint(text.substr(word.size()));
    // A following non-letter, or no code point at all, ends the word, so "It" matches "It's" but
    // not "Item".
    return !next || !text::isLetter(*next);
}

// A title already ending in a full stop is left as it is.
std::string withFullStop(const std::string& title) { return title.ends_with('.') ? title : title + "."; }

std::string qualifierWords(std::string_view qualifier) {
    if (qualifier == "not-before") return "no sooner than ";
    if (qualifier == "or-later") return "on or after ";
    // Any qualifier other than the two known ones reads as a plain "on ".
    return "on ";
}

// Without an app the title starts at its subject.
std::string appPrefix(const Deadline& deadline) { return deadline.app ? *deadline.app + ": " : std::string(); }

std::string join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) {
        // The separator goes only between parts, so an empty list gives an empty string.
        if (!joined.empty()) joined += dot;
        joined += part;
    }
    return joined;
}

std::string allNormalLine(int services) {
    // With no service having a status page it says none is read, rather than calling anything
    // normal.
    if (services <= 0) return KnownLines::noStatusPage(KnownLines::Whose::yourApps) + ".";
    if (services == 1) return "The one service your apps use is running normally.";
    return "All " + std::to_string(services) + " services your apps use are running normally.";
}

// What is not known of the services: those asked whose answer failed couldn't be checked, those read before are not
// checked since, those never read are not checked yet.
std::string notCheckedLine(const KnownCounts& known, bool rest, Date now, const Calendar& calendar) {
    const int services = known.withSource();
    const int failing = known.couldntBeChecked;
    // Statements about every service come first: never read, then read before and not since, then
    // all failing; only mixed states reach counted.
    if (known.nothingRead()) {
        return services == 1 ? "The one service your apps use is not checked yet."
                             : "The " + std::to_string(services) + " services your apps use are not checked yet.";
    }
    if (known.nothingReadSince()) {
        const std::string since =
            known.lastRead ? " since " + KnownLines::lastReadWhen(*known.lastRead, now, calendar) : " since";
        return services == 1 ? "The one service your apps use hasn't been checked" + since + "."
                             : "The " + std::to_string(services) + " services your apps use haven't been checked" +
                                   since + ".";
    }
    // failing >= services catches the case where every service with a source failed.
    if (failing >= services) {
        return services == 1 ? "The one service your apps use couldn't be checked."
                             : "None of the " + std::to_string(services) + " services your apps use could be checked.";
    }
    // The "rest are running normally" tail needs rest and at least one checked service, so 2
    // failing of 5 gives "2 of 5 services couldn't be checked; the rest are running normally."
    return KnownLines::counted(known, now, calendar) +
           (rest && known.unchecked() < services ? "; the rest are running normally." : ".");
}

// The live incidents: how many, and what the open ones among them say of the apps (none reaching them when no
// incident is open).
std::string incidentsLine(int liveIncidents, const std::vector<std::string>& open) {
    // Incidents open only when last read run at no time anyone read "now": their titles say so.
    if (liveIncidents == 0) return Phrases::list(open) + ".";
    // count gives "One vendor incident now" for one and digits with the plural otherwise.
    const std::string now = count(liveIncidents, "vendor incident", "vendor incidents") + " now";
    if (open.empty()) return now + ", none affecting your apps.";
    return now + ": " + Phrases::list(open) + ".";
}

// The quiet line never calls a service whose status could not be read running normally, nor the apps of an open
// incident unaffected.
std::string quietLine(const KnownCounts& known, int liveIncidents, const std::vector<std::string>& open, Date now,
                      const Calendar& calendar) {
    // Open titles count as at least one live incident even when liveIncidents is zero, so they are
    // never dropped.
    const int live = std::max(liveIncidents, open.empty() ? 0 : 1);
    const std::string incidents = live != 0 ? incidentsLine(liveIncidents, open) : std::string();
    // Same test as unknownOf's none: every one checked, or no service with a source.
    if (known.unchecked() <= 0 || known.withSource() <= 0) {
        return live != 0 ? incidents : allNormalLine(known.withSource());
    }
    const std::string notChecked = notCheckedLine(known, live == 0, now, calendar);
    // Incidents come first, then the not-checked sentence, which then has no "rest are running
    // normally" tail.
    return live != 0 ? incidents + " " + notChecked : notChecked;
}

}  // namespace

std::string incidentTitle(const IncidentAssessment& assessment, const IncidentReach::Decision& decision,
                          std::string_view vendor) {
    const std::string& app = assessment.app;
    const std::string who(vendor);
    // An incident that doesn't reach the user is titled by vendor and incident title alone.
    if (decision.notYou()) return who + ": " + assessment.incident.title;
    // Open when its vendor was last read, which was not since: said as of that read.
    const std::string asRead = decision.lastRead ? " when last read" : "";
    // affecting() and running choose among four titles: affecting and running gives "App: V is
    // affecting it"; neither, with a last read, gives "App might have been affected by V when last
    // read".
    const std::string title = decision.affecting()
                                  ? (decision.running ? app + ": " + who + " is affecting it"
                                                      : app + " was affected by " + who + asRead)
                                  : (decision.running ? app + " might be affected by " + who
                                                      : app + " might have been affected by " + who + asRead);
    // In brackets, so that a list of titles still reads as one title after another.
    return decision.notCounted() ? title + " (" + decision.notCountedWords() + ")" : title;
}

std::string verdict(const IncidentAssessment& assessment, const IncidentReach::Decision& decision,
                    std::string_view vendor) {
    std::string line(vendor);
    line += dot;
    line += assessment.incident.title;
    line += dot;
    line += decision.word();
    line += ", ";
    // The reason is lowered so it reads on after the verdict word and comma.
    line += lowerFirst(assessment.verdict.reason());
    // The not-counted words close the line as one more dotted part.
    if (decision.notCounted()) {
        line += dot;
        line += decision.notCountedWords();
    }
    return line;
}

std::string lowerFirst(std::string_view text) {
    for (const auto word : continuingWords) {
        if (leadingWordIs(text, word)) {
            std::string lowered(text);
            // Every continuing word opens with an ASCII capital.
            lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
            return lowered;
        }
    }
    return std::string(text);
}

std::string change(const ChangeAssessment& assessment) {
    if (const auto* breaks = std::get_if<ChangeVerdict::BreaksYou>(&assessment.verdict.value)) {
        std::vector<std::string> places;
        // At most two places are named, however many the verdict lists.
        for (std::size_t i = 0; i < breaks->at.size() && i < 2; ++i) places.push_back(breaks->at[i].description());
        return "\u201C" + breaks->quote + "\u201D" + std::string(dot) + "`" + breaks->symbol + "` in " +
               Phrases::list(places);
    }
    if (const auto* look = std::get_if<ChangeVerdict::NeedsLook>(&assessment.verdict.value)) return look->reason;
    // Anything neither BreaksYou nor NeedsLook is read as DoesntTouch; std::get throws
    // std::bad_variant_access if the value holds another alternative.
    return std::get<ChangeVerdict::DoesntTouch>(assessment.verdict.value).reason;
}

std::string deadlineTitle(const Deadline& deadline, Date now, const Calendar& calendar) {
    // The day is phrased relative to now, then handed to the overload that takes a day string.
    return deadlineTitle(deadline, now, Phrases::day(deadline.date, now, calendar));
}

std::string deadlineTitle(const Deadline& deadline, Date now, const std::string& day) {
    // past compares the deadline with now, not with the day string, so a deadline earlier today
    // already reads in the past tense.
    const bool past = deadline.date < now;
    const std::string& subject = deadline.subject;
    switch (deadline.kind) {
        case DeadlineKind::modelRetirement:
            // Only model retirements and runtime ends carry the app prefix.
            return appPrefix(deadline) + subject +
                   (past ? " was retired on " + day : " retires " + qualifierWords(deadline.qualifier) + day);
        case DeadlineKind::runtimeEnd:
            return appPrefix(deadline) + subject + (past ? " reached end of life on " : " reaches end of life on ") + day;
        case DeadlineKind::certificate:
            return subject + (past ? "'s certificate expired on " : "'s certificate expires on ") + day;
        case DeadlineKind::domain:
            return subject + (past ? " expired on " : " is due for renewal on ") + day;
        case DeadlineKind::appleRequirement:
            return "Apple: " + subject + ", from " + day;
    }
    // Reached only for a kind outside the enumerators.
    return subject;
}

std::string deadlineDetail(const Deadline& deadline, Date now, const Calendar& calendar) {
    std::vector<std::string> parts;
    if (!deadline.evidence.empty()) {
        std::string evidence = deadline.evidence.front().description();
        // Only the first evidence is described, then a count of the rest: three items give "first
        // and 2 more".
        if (deadline.evidence.size() > 1) evidence += " and " + std::to_string(deadline.evidence.size() - 1) + " more";
        parts.push_back(std::move(evidence));
    }
    if (deadline.kind == DeadlineKind::modelRetirement && deadline.replacement) {
        parts.push_back("replacement: " + *deadline.replacement);
    } else if (deadline.kind == DeadlineKind::domain) {
        // For a domain the auto-renew reminder is always added, after "with" and the replacement
        // when one is set.
        parts.push_back(deadline.replacement ? "with " + *deadline.replacement + std::string(dot) + "check auto-renew is on"
                                             : "check auto-renew is on");
    }
    if (deadline.renewsItself) parts.emplace_back("renews itself");
    // An unconfirmed deadline says where its date came from before the relative date.
    if (deadline.unconfirmed) parts.push_back(deadlineReading(deadline, now, calendar));
    // The relative date always closes the detail.
    parts.push_back(Phrases::relative(deadline.date, now, calendar));
    return join(parts);
}

std::string deadlineReading(const Deadline& deadline, Date now, const Calendar& calendar) {
    // Empty for a confirmed deadline.
    if (!deadline.unconfirmed) return {};
    const EarlierReading& earlier = *deadline.unconfirmed;
    const std::string read = earlier.readAt ? "as read on " + Phrases::day(*earlier.readAt, now, calendar)
                                            : std::string("from an earlier reading");
    // failedSince picks "couldn't be read since" over "not read since".
    return read + (earlier.failedSince ? "; couldn't be read since" : "; not read since");
}

std::string count(long long n, std::string_view singular, std::string_view plural) {
    // Only exactly 1 takes the singular, written "One"; zero and negatives use digits with the
    // plural.
    if (n == 1) return "One " + std::string(singular);
    return std::to_string(n) + " " + std::string(plural);
}

Answer answer(const std::vector<AttentionItem>& items, const KnownCounts& known, int liveIncidents,
              const std::vector<std::string>& open, Date now, const Calendar& calendar) {
    std::vector<const AttentionItem*> actNow;
    std::vector<const AttentionItem*> thisWeek;
    for (const auto& item : items) {
        // Items at fyi never enter the answer.
        if (item.level == Level::actNow) actNow.push_back(&item);
        if (item.level == Level::thisWeek) thisWeek.push_back(&item);
    }
    // One act-now item gives its title with a full stop and its own detail.
    if (actNow.size() == 1) return Answer{withFullStop(actNow.front()->title), actNow.front()->detail};
    if (actNow.size() > 1) {
        std::vector<std::string> titles;
        // Several act-now items give a count title, with at most three of their titles listed as
        // the detail.
        for (std::size_t i = 0; i < actNow.size() && i < 3; ++i) titles.push_back(actNow[i]->title);
        return Answer{std::to_string(actNow.size()) + " things need you now.", Phrases::list(titles)};
    }
    const std::string quiet = quietLine(known, liveIncidents, open, now, calendar);
    if (thisWeek.empty()) {
        // Nothing is said to need the user over services none of which could be read.
        std::string unknown = KnownLines::nothingCheckedTitle(known, now, calendar);
        // When some service is checked the answer is "Nothing needs you." with the quiet line as
        // its detail.
        if (unknown.empty()) return Answer{"Nothing needs you.", quiet};
        const int live = std::max(liveIncidents, open.empty() ? 0 : 1);
        // With no live incident the unknown title stands without detail.
        if (live == 0) return Answer{std::move(unknown), std::nullopt};
        return Answer{std::move(unknown), incidentsLine(liveIncidents, open)};
    }
    // This-week items keep the quiet line as detail, so what is unknown of the services is still
    // said.
    if (thisWeek.size() == 1) return Answer{"One thing needs you this week: " + withFullStop(thisWeek.front()->title), quiet};
    return Answer{std::to_string(thisWeek.size()) + " things need you this week.", quiet};
}

std::string caughtUp(const DateInterval& slept, std::size_t newItems, bool read) {
    if (read) return caughtUp(slept, newItems);
    const std::string said = caughtUp(slept, 0);
    // Without reads, the tail is cut at " Caught up: " and replaced, giving "Your computer slept
    // for 45 min. Nothing could be read since."
    return said.substr(0, said.find(" Caught up: ")) + " Nothing could be read since.";
}

std::string caughtUp(const DateInterval& slept, std::size_t newItems) {
    // The sleep is truncated to whole minutes: under 60 gives "45 min", 125 gives "2 h 5 min".
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(slept.duration()).count();
    const std::string duration = minutes < 60 ? std::to_string(minutes) + " min"
                                              : std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
    std::string tail;
    // The count of new items picks among "nothing new", "one new thing" and a number.
    if (newItems == 0) {
        tail = "nothing new needs you.";
    } else if (newItems == 1) {
        tail = "one new thing needs you.";
    } else {
        tail = std::to_string(newItems) + " new things need you.";
    }
    return "Your computer slept for " + duration + ". Caught up: " + tail;
}

}  // namespace quillmere::Lines
