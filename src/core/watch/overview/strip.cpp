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

// It counts against the app (IncidentReach::reachesApp), judged affecting or might-have.
bool needsYou(const IncidentAssessment& assessment) {
    return IncidentReach::reachesApp(assessment) && assessment.verdict.isAffecting();
}

bool mightHave(const IncidentAssessment& assessment) {
    return IncidentReach::reachesApp(assessment) && !assessment.verdict.isAffecting();
}

// What coloured a day: the incident and whether it was drawn as affecting the app.
struct Ran {
    const IncidentAssessment* incident = nullptr;
    DayState state = DayState::normal;
};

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

Ran ranOn(Date dayStart, Date nextDay, const std::vector<const IncidentAssessment*>& appIncidents, Date now) {
    std::vector<const IncidentAssessment*> running;
    for (const auto* assessment : appIncidents) {
        if (IncidentReach::ranDuring(*assessment, dayStart, nextDay, now)) running.push_back(assessment);
    }
    const auto find = [&](auto test) {
        const auto found = std::find_if(running.begin(), running.end(), [&](const auto* a) { return test(*a); });
        return found == running.end() ? nullptr : *found;
    };
    if (const auto* affecting = find(needsYou)) return {affecting, DayState::needsYou};
    if (const auto* touched = find(mightHave)) return {touched, DayState::mightHave};
    // An incident still open for the app may be reaching it whatever it named: its days are drawn so that they
    // can be found.
    if (const auto* open = find([now](const IncidentAssessment& a) { return IncidentReach::openAsRead(a, now); })) {
        return {open, DayState::mightHave};
    }
    return {};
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
        // An incident open for the app that named nothing it reaches "might have" touched it.
        const char* verdict = needsYou(ran)    ? ", affected "
                              : mightHave(ran) ? ", may have touched "
                                               : ", might have touched ";
        return {facts.day, facts.ran.state, date + incidentPhrase(ran, catalogue) + verdict + ran.app};
    }
    return {facts.day, readState(facts.read), date + readWords(facts)};
}

std::vector<StripDay> strip(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                            const Catalogue& catalogue, int count, Date now, const Calendar& calendar,
                            const AppKnowledge* known) {
    std::vector<StripDay> strip;
    if (count <= 0) return strip;
    std::vector<const IncidentAssessment*> appIncidents;
    for (const auto& assessment : incidents) {
        if (assessment.app == app && !assessment.incident.isMaintenance) appIncidents.push_back(&assessment);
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
