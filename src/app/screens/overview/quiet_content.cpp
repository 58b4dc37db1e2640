#include "app/screens/overview/quiet_content.hpp"

#include <algorithm>
#include <set>

#include "app/model/screen_reads.hpp"
#include "app/screens/sidebar/sidebar_content.hpp"
#include "core/model/phrases.hpp"
#include "core/watch/overview/deadline_text.hpp"

namespace quillmere {

std::vector<StripDay> combinedStrip(const std::vector<std::vector<StripDay>>& weeks) {
    if (weeks.empty()) return {};
    std::vector<StripDay> combined;
    for (std::size_t i = 0; i < weeks.front().size(); ++i) {
        const bool quiet = std::all_of(weeks.begin(), weeks.end(), [i](const std::vector<StripDay>& week) {
            return i >= week.size() || week[i].state == DayState::normal;
        });
        combined.push_back(StripDay{weeks.front()[i].day, quiet ? DayState::normal : DayState::mightHave, {}});
    }
    return combined;
}

bool anyNotNormal(const std::vector<StripDay>& days) {
    return std::any_of(days.begin(), days.end(), [](const StripDay& day) { return day.state != DayState::normal; });
}

std::string quietSentence(int servicesWatched, std::size_t apps, bool notAllNormal) {
    return std::to_string(servicesWatched) + " services across " + std::to_string(apps) + " app" +
           (apps == 1 ? "" : "s") + ", all normal" + (notAllNormal ? " now" : "") +
           ". Quillmere will tap you on the shoulder when something of yours changes. Until then, it stays quiet.";
}

std::optional<Deadline> nextDeadline(const std::vector<Deadline>& deadlines, Date now) {
    const auto next = std::find_if(deadlines.begin(), deadlines.end(),
                                   [now](const Deadline& deadline) { return deadline.date >= now; });
    if (next == deadlines.end()) return std::nullopt;
    return *next;
}

int weekIncidents(const std::vector<IncidentAssessment>& incidents, Date now) {
    const Date weekAgo = movedBy(now, -std::chrono::duration_cast<std::chrono::milliseconds>(quietWeek));
    std::set<std::string> ids;
    for (const IncidentAssessment& assessment : incidents)
        if (assessment.incident.started >= weekAgo) ids.insert(assessment.incident.id);
    return static_cast<int>(ids.size());
}

std::string releasesNote(const std::vector<ChangeGroup>& groups, bool isDemo, const std::vector<WatchedApp>& apps,
                         const std::function<bool(const std::string&)>& repoGranted) {
    if (const int toRead = changesForYou(groups); toRead > 0) return ScreenReads::changesToRead(toRead);
    const bool codeUnread = std::any_of(apps.begin(), apps.end(), [&repoGranted](const WatchedApp& app) {
        return !repoGranted || !repoGranted(app.id);
    });
    if (!isDemo && codeUnread) return "Quillmere hasn't read your code to check";
    return "Nothing touches your code";
}

namespace {

Fact nextDate(const std::optional<Deadline>& next, Date now, const Calendar& calendar) {
    if (!next) return {"Next date", "None", "Nothing in the year ahead"};
    return {"Next date", Phrases::day(next->date, now, calendar), DeadlineText::shortLine(*next)};
}

Fact thisWeek(int incidents) {
    if (incidents == 0) return {"This week", "No vendor incidents", "A quiet week for everything you use"};
    return {"This week", std::to_string(incidents) + " vendor incident" + (incidents == 1 ? "" : "s"),
            "None reached your apps"};
}

}  // namespace

QuietContent quietContent(const OverviewInputs& inputs) {
    static const Overview none;
    const Overview& overview = inputs.overview ? *inputs.overview : none;
    QuietContent content;
    content.strip = combinedStrip(inputs.weeks);
    const bool notAllNormal = anyNotNormal(content.strip);
    content.stripLabel = notAllNormal ? "Mostly normal" : "Every app normal on all of the last 8 days";
    content.sentence = quietSentence(inputs.servicesWatched, inputs.apps.size(), notAllNormal);
    content.facts = {
        nextDate(nextDeadline(overview.deadlines, inputs.now), inputs.now, inputs.calendar),
        thisWeek(weekIncidents(overview.incidents, inputs.now)),
        Fact{"Releases read", "Everything you use",
             releasesNote(inputs.groups, inputs.isDemo, inputs.apps, inputs.repoGranted)},
    };
    return content;
}

}  // namespace quillmere
