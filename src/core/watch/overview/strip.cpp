#include "core/watch/overview/strip.hpp"

#include <algorithm>
#include <chrono>

#include "core/model/phrases.hpp"
#include "core/watch/lines/known_lines.hpp"
#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere::Strip {
namespace {

using Days = std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

bool runsDuring(const Incident& incident, Date dayStart, Date nextDay, Date now) {
    return incident.started <= now && incident.started < nextDay && incident.resolved.value_or(Date::max()) >= dayStart;
}

bool needsYou(const IncidentAssessment& assessment) {
    return assessment.verdict.isAffecting() && assessment.customerFacing;
}

bool mightHave(const IncidentAssessment& assessment) {
    return std::holds_alternative<IncidentVerdict::MightHave>(assessment.verdict.value) &&
           assessment.componentsKnown && assessment.customerFacing;
}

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

StripDay dayOf(Date dayStart, Date nextDay, const std::vector<const IncidentAssessment*>& appIncidents,
               const Catalogue& catalogue, Date now, const Calendar& calendar) {
    std::vector<const IncidentAssessment*> running;
    for (const auto* assessment : appIncidents) {
        if (runsDuring(assessment->incident, dayStart, nextDay, now)) running.push_back(assessment);
    }
    const std::string label = dayLabel(dayStart, calendar) + ": ";
    const auto find = [&](bool (*test)(const IncidentAssessment&)) {
        const auto found = std::find_if(running.begin(), running.end(), [&](const auto* a) { return test(*a); });
        return found == running.end() ? nullptr : *found;
    };
    if (const auto* affecting = find(needsYou)) {
        return {dayStart, DayState::needsYou, label + incidentPhrase(*affecting, catalogue) + ", affected " + affecting->app};
    }
    if (const auto* touched = find(mightHave)) {
        return {dayStart, DayState::mightHave,
                label + incidentPhrase(*touched, catalogue) + ", may have touched " + touched->app};
    }
    // An incident still open for the app leaves the day its colour, but the day is not called normal while its
    // verdict is out.
    const auto open = std::find_if(running.begin(), running.end(),
                                   [now](const auto* a) { return IncidentReach::openNow(*a, now); });
    if (open != running.end()) {
        const char* verdict = (*open)->verdict.isAffecting() ? ", affected " : ", might have touched ";
        return {dayStart, DayState::normal, label + incidentPhrase(**open, catalogue) + verdict + (*open)->app};
    }
    return {dayStart, DayState::normal, label + "normal"};
}

}  // namespace

std::vector<StripDay> days(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                           const Catalogue& catalogue, int count, Date now, const Calendar& calendar) {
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
        strip.push_back(dayOf(dayStart, nextDay, appIncidents, catalogue, now, calendar));
        dayStart = nextDay;
    }
    return strip;
}

std::vector<StripDay> checked(std::vector<StripDay> strip, const AppKnowledge& known, Date now) {
    const int services = known.withSource();
    for (std::size_t i = 0; i < strip.size(); ++i) {
        StripDay& day = strip[i];
        if (day.state != DayState::normal) continue;
        const Date start = day.day;
        const Date end = i + 1 < strip.size() ? strip[i + 1].day : Date::max();
        int read = 0;
        bool failed = false;
        for (const ServiceKnown& service : known.services) {
            if (service.known == Known::noSource) continue;
            if (service.span && service.span->touches(start, end, now)) {
                ++read;
                continue;
            }
            const bool readBefore = service.span && service.span->until && *service.span->until < start;
            failed = failed || (service.known == Known::couldntBeChecked && (!service.span || readBefore));
        }
        if (services > 0 && read == services) continue;
        const std::size_t colon = day.label.find(": ");
        const std::string date = day.label.substr(0, colon);
        // An incident still open for the app stays named on its day, before what was read.
        const std::string ran = colon == std::string::npos || day.label.substr(colon) == ": normal"
                                    ? std::string()
                                    : day.label.substr(colon + 2) + "; ";
        if (services == 0) {
            day = {start, DayState::off, date + ": " + ran + KnownLines::noStatusPages};
        } else if (read == 0) {
            day = {start, DayState::off, date + ": " + ran + (failed ? "couldn't be checked" : "not checked yet")};
        } else {
            day = {start, DayState::partial,
                   date + ": " + ran + std::to_string(read) + " of " + std::to_string(services) + " services checked"};
        }
    }
    return strip;
}

std::string summary(const std::vector<StripDay>& strip) {
    // A day keeps the normal colour under an incident still open for the app, but its label names the incident.
    const auto notNormal = [](const StripDay& d) {
        const bool namesSomething = d.label.find(": ") != std::string::npos && !d.label.ends_with(": normal");
        return d.state != DayState::normal || namesSomething;
    };
    const auto first = std::find_if(strip.begin(), strip.end(), notNormal);
    if (first == strip.end()) return "No impact in the last " + std::to_string(strip.size()) + " days";
    const auto count = std::count_if(strip.begin(), strip.end(), notNormal);
    if (count == 1) return first->label;
    return first->label + ", and " + std::to_string(count - 1) + " more " + (count == 2 ? "day" : "days");
}

}  // namespace quillmere::Strip
