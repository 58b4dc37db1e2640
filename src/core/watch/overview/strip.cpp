#include "core/watch/overview/strip.hpp"

#include <algorithm>
#include <chrono>

#include "core/model/phrases.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/lines/known_lines.hpp"

namespace quillmere::Strip {
namespace {

using Days = std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// What coloured a day: the incident, its decision, and how the day was drawn for it.
struct Ran {
    const IncidentAssessment* incident = nullptr;
    IncidentReach::Decision decision{};
    DayState state = DayState::normal;
};

// How a day one incident ran on is drawn, by the incident's decision: affecting or might-have only for one that
// counts against the app; one that doesn't, though not judged "not you", by a state of its own.
DayState stateOf(const IncidentReach::Decision& decision) {
    switch (decision.mark()) {
    case IncidentReach::Mark::affected: return DayState::needsYou;
    case IncidentReach::Mark::mightHave: return DayState::mightHave;
    case IncidentReach::Mark::notCounted: return DayState::notCounted;
    case IncidentReach::Mark::notYou: break;
    }
    return DayState::normal;
}

// How much of a day was read, when nothing coloured it.
enum class DayRead { whole, someServices, partOfDay, notYet, failed, notRead, noStatusPages };

// One day decided: its time, what ran on it, how it was read, and for a partial day how many of how many services
// were read all through it.
struct DayFacts {
    Date day{};
    Ran ran{};
    DayRead read = DayRead::whole;
    int whole = 0;
    int services = 0;
};

std::string incidentPhrase(const IncidentAssessment& assessment, const Catalogue& catalogue) {
    return catalogue.name(ServiceRef::vendor(assessment.incident.vendor)) + " " + assessment.incident.title;
}

// The day's "d MMMM" without building a date formatter for it, which costs more than the rest of the strip; the
// formatter only for a day at the ends of the years a civil day can name, where the civil day is held.
std::string dayLabel(Date dayStart, const Calendar& calendar) {
    const year_month_day civil = calendar.civilDay(dayStart);
    const auto year = static_cast<int>(civil.year());
    if (year <= static_cast<int>(std::chrono::year::min()) || year >= static_cast<int>(std::chrono::year::max())) {
        return Phrases::dayAndMonth(dayStart, calendar);
    }
    return Phrases::dayAndMonth(civil);
}

// Which of two incidents of a day draws it: affecting before might-have before not counted.
int rank(DayState state) {
    if (state == DayState::needsYou) return 0;
    return state == DayState::mightHave ? 1 : 2;
}

// The first incident that ran on the day drawn the strongest: affecting, then might-have, then not counted. An
// incident is drawn the same on every day it ran, while it runs and once it is over.
Ran ranOn(Date dayStart, Date nextDay, const std::vector<Ran>& appIncidents, Date now) {
    Ran drawn;
    for (const Ran& one : appIncidents) {
        if (one.state == DayState::normal || !IncidentReach::ranDuring(*one.incident, dayStart, nextDay, now)) continue;
        if (drawn.incident == nullptr || rank(one.state) < rank(drawn.state)) drawn = one;
    }
    return drawn;
}

DayFacts readOn(DayFacts facts, Date nextDay, const AppKnowledge& known) {
    const RangeKnown range = known.over(facts.day, nextDay);
    facts.whole = range.whole;
    facts.services = range.services;
    if (range.services == 0) {
        facts.read = DayRead::noStatusPages;
    } else if (range.all()) {
        facts.read = DayRead::whole;
    } else if (range.whole > 0) {
        facts.read = DayRead::someServices;
    } else if (range.part > 0) {
        facts.read = DayRead::partOfDay;
    } else if (range.failed) {
        facts.read = DayRead::failed;
    } else {
        // Nothing of the app's status pages was read before the day ended: it was not checked yet.
        facts.read = range.readBefore ? DayRead::notRead : DayRead::notYet;
    }
    return facts;
}

std::string readWords(const DayFacts& facts) {
    switch (facts.read) {
    case DayRead::whole: return "normal";
    case DayRead::someServices:
        return std::to_string(facts.whole) + " of " + std::to_string(facts.services) + " services checked";
    case DayRead::partOfDay: return "checked for part of the day";
    case DayRead::notYet: return "not checked yet";
    case DayRead::failed: return "couldn't be checked";
    case DayRead::notRead: return "not checked";
    case DayRead::noStatusPages: return KnownLines::noStatusPage(KnownLines::Whose::its);
    }
    return "not checked";
}

DayState readState(DayRead read) {
    switch (read) {
    case DayRead::whole: return DayState::normal;
    case DayRead::someServices:
    case DayRead::partOfDay: return DayState::partial;
    default: return DayState::off;
    }
}

// The day in words, once: what coloured it, else how it was read.
StripDay worded(const DayFacts& facts, const Catalogue& catalogue, const Calendar& calendar) {
    const std::string date = dayLabel(facts.day, calendar) + ": ";
    if (facts.ran.incident != nullptr) {
        const IncidentAssessment& ran = *facts.ran.incident;
        const IncidentReach::Decision& decision = facts.ran.decision;
        const std::string verdict = decision.affecting() ? ", affected " : ", may have touched ";
        const std::string notCounted = decision.notCounted() ? " (" + decision.notCountedWords() + ")" : "";
        return {facts.day, facts.ran.state, date + incidentPhrase(ran, catalogue) + verdict + ran.app + notCounted};
    }
    return {facts.day, readState(facts.read), date + readWords(facts)};
}

std::vector<StripDay> strip(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                            const Catalogue& catalogue, int count, Date now, const Calendar& calendar,
                            const AppKnowledge* known) {
    std::vector<StripDay> strip;
    if (count <= 0) return strip;
    std::vector<Ran> appIncidents;
    for (const auto& assessment : incidents) {
        if (assessment.app != app || assessment.incident.isMaintenance) continue;
        const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
        appIncidents.push_back({&assessment, decision, stateOf(decision)});
    }
    const sys_days today{calendar.civilDay(now)};
    strip.reserve(static_cast<std::size_t>(count));
    Date dayStart = calendar.startOfDay(year_month_day{today - Days(count - 1)});
    for (int i = 0; i < count; ++i) {
        const sys_days civil = today - Days(count - 1 - i);
        const Date nextDay = calendar.startOfDay(year_month_day{civil + Days(1)});
        DayFacts facts{dayStart, ranOn(dayStart, nextDay, appIncidents, now)};
        if (known != nullptr && facts.ran.incident == nullptr) facts = readOn(facts, nextDay, *known);
        strip.push_back(worded(facts, catalogue, calendar));
        dayStart = nextDay;
    }
    return strip;
}

}  // namespace

std::vector<StripDay> days(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                           const Catalogue& catalogue, int count, Date now, const Calendar& calendar) {
    return strip(app, incidents, catalogue, count, now, calendar, nullptr);
}

std::vector<StripDay> read(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                           const Catalogue& catalogue, int count, Date now, const Calendar& calendar,
                           const AppKnowledge& known) {
    return strip(app, incidents, catalogue, count, now, calendar, &known);
}

std::string summary(const std::vector<StripDay>& strip) {
    const auto notNormal = [](const StripDay& d) { return d.state != DayState::normal; };
    const auto first = std::find_if(strip.begin(), strip.end(), notNormal);
    if (first == strip.end()) return "No impact in the last " + std::to_string(strip.size()) + " days";
    const auto count = std::count_if(strip.begin(), strip.end(), notNormal);
    if (count == 1) return first->label;
    return first->label + ", and " + std::to_string(count - 1) + " more " + (count == 2 ? "day" : "days");
}

}  // namespace quillmere::Strip
