#include "core/watch/overview/attention.hpp"

#include <variant>

#include "core/model/verdicts/incident_reach.hpp"
#include "core/fetch/text/dates.hpp"
#include "core/watch/items/day_window.hpp"
#include "core/watch/lines/lines.hpp"
#include "core/watch/overview/stable_merge_sort.hpp"

namespace quillmere::Attention {
namespace {

constexpr Date distantPast = Date::min();
constexpr Date distantFuture = Date::max();

bool isDeadline(const AttentionItem& item) { return item.kind == AttentionItem::Kind::deadline; }

// It ran during the week every screen speaks of.
bool ranThisWeek(const IncidentAssessment& assessment, Date now, const Calendar& calendar) {
    const DayWindow week = lastDays(weekDays, now, calendar);
    return IncidentReach::ranDuring(assessment, week.start, week.end, now);
}

AttentionItem incidentItem(const IncidentAssessment& assessment, const Catalogue& catalogue, Date now,
                           const Calendar& calendar) {
    const std::string vendor = catalogue.name(ServiceRef::vendor(assessment.incident.vendor));
    const IncidentReach::Decision decision = IncidentReach::decide(assessment, now);
    return AttentionItem{"incident:" + assessment.app + ":" + assessment.incident.id,
                         AttentionItem::Kind::incident,
                         level(decision, ranThisWeek(assessment, now, calendar)),
                         assessment.app,
                         Lines::incidentTitle(assessment, decision, vendor),
                         Lines::verdict(assessment, decision, vendor),
                         assessment.incident.updated};
}

AttentionItem changeItem(const ChangeAssessment& assessment) {
    return AttentionItem{"change:" + assessment.app + ":" + assessment.change.id,
                         AttentionItem::Kind::change,
                         level(assessment),
                         assessment.app,
                         assessment.app + ": " + assessment.change.title,
                         Lines::change(assessment),
                         assessment.change.date};
}

AttentionItem deadlineItem(const Deadline& deadline, Date now, const Calendar& calendar) {
    return AttentionItem{"deadline:" + deadline.id() + ":" + Dates::dayString(deadline.date),
                         AttentionItem::Kind::deadline,
                         level(deadline, now, calendar),
                         deadline.app,
                         Lines::deadlineTitle(deadline, now, calendar),
                         Lines::deadlineDetail(deadline, now, calendar),
                         deadline.date};
}

}  // namespace

Level level(const IncidentAssessment& assessment, Date now, const Calendar& calendar) {
    return level(IncidentReach::decide(assessment, now), ranThisWeek(assessment, now, calendar));
}

Level level(const IncidentReach::Decision& decision, bool ranThisWeek) {
    // Only an incident that counts against the app ranks above information, as it alone colours the app's days.
    if (!decision.counts) return Level::fyi;
    if (decision.affecting()) return decision.running ? Level::actNow : ranThisWeek ? Level::thisWeek : Level::fyi;
    return decision.running ? Level::thisWeek : Level::fyi;
}

Level level(const ChangeAssessment& assessment) {
    return std::holds_alternative<ChangeVerdict::BreaksYou>(assessment.verdict.value) ? Level::thisWeek : Level::fyi;
}

Level level(const Deadline& deadline, Date now, const Calendar& calendar) {
    const long long days = calendar.daysBetween(now, deadline.date);
    if (deadline.renewsItself && days > 14) return Level::fyi;
    if (days <= 7) return Level::actNow;
    if (days <= 30) return Level::thisWeek;
    return Level::fyi;
}

bool comesBefore(const AttentionItem& a, const AttentionItem& b) {
    if (a.level != b.level) return a.level > b.level;
    if (isDeadline(a) && isDeadline(b)) return a.date.value_or(distantFuture) < b.date.value_or(distantFuture);
    return a.date.value_or(distantPast) > b.date.value_or(distantPast);
}

std::vector<AttentionItem> items(const std::vector<IncidentAssessment>& incidents,
                                 const std::vector<ChangeAssessment>& changes, const std::vector<Deadline>& deadlines,
                                 const Catalogue& catalogue, Date now, const Calendar& calendar) {
    std::vector<AttentionItem> built;
    built.reserve(incidents.size() + changes.size() + deadlines.size());
    for (const auto& assessment : incidents) {
        if (!assessment.whileAsleep) built.push_back(incidentItem(assessment, catalogue, now, calendar));
    }
    for (const auto& assessment : changes) built.push_back(changeItem(assessment));
    for (const auto& deadline : deadlines) built.push_back(deadlineItem(deadline, now, calendar));
    stableMergeSort(built, comesBefore);
    return built;
}

}  // namespace quillmere::Attention
