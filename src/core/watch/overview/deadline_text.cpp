#include "core/watch/overview/deadline_text.hpp"

#include <map>

#include "core/fetch/text/dates.hpp"
#include "core/model/phrases.hpp"
#include "core/watch/lines/lines.hpp"

namespace quillmere::DeadlineText {

namespace {

std::string mergeKey(const Deadline& deadline) {
    return std::string(rawValue(deadline.kind)) + "|" + deadline.subject + "|" +
           Dates::dayString(deadline.date);
}

// What a key gathers over all its deadlines.
struct Gathered {
    std::size_t first = 0;
    std::vector<std::string> apps;
    std::vector<CodeLocation> evidence;
};

std::string withApp(std::string text, const std::optional<std::string>& app) {
    if (app) text += " · " + *app;
    return text;
}

}  // namespace

std::vector<Deadline> merged(const std::vector<Deadline>& deadlines, bool names) {
    std::vector<std::string> order;
    std::map<std::string, Gathered> gathered;
    for (std::size_t index = 0; index < deadlines.size(); ++index) {
        const Deadline& deadline = deadlines[index];
        const std::string key = mergeKey(deadline);
        auto [entry, fresh] = gathered.try_emplace(key, Gathered{index, {}, {}});
        if (fresh) order.push_back(key);
        if (deadline.app) entry->second.apps.push_back(*deadline.app);
        entry->second.evidence.insert(entry->second.evidence.end(), deadline.evidence.begin(),
                                      deadline.evidence.end());
    }
    std::vector<Deadline> result;
    result.reserve(order.size());
    for (const std::string& key : order) {
        const Gathered& entry = gathered.at(key);
        Deadline deadline = deadlines[entry.first];
        if (entry.apps.size() >= 2) {
            deadline.app = names ? Phrases::list(entry.apps) : std::to_string(entry.apps.size()) + " apps";
            deadline.evidence = entry.evidence;
        }
        result.push_back(std::move(deadline));
    }
    return result;
}

std::string shortLine(const Deadline& deadline) {
    switch (deadline.kind) {
    case DeadlineKind::modelRetirement:
        return withApp(deadline.subject + " retires", deadline.app);
    case DeadlineKind::runtimeEnd:
        return withApp(deadline.subject + " end of life", deadline.app);
    case DeadlineKind::certificate:
        return deadline.subject + " certificate";
    case DeadlineKind::domain:
        return "Domain renewal · " + deadline.subject;
    case DeadlineKind::appleRequirement:
        return "Apple · " + deadline.subject;
    }
    return deadline.subject;
}

std::string asRead(const Deadline& deadline, Date now, const Calendar& calendar) {
    const std::string reading = Lines::deadlineReading(deadline, now, calendar);
    return reading.empty() ? shortLine(deadline) : shortLine(deadline) + " · " + reading;
}

}  // namespace quillmere::DeadlineText
