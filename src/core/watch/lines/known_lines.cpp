#include "core/watch/lines/known_lines.hpp"

#include <algorithm>
#include <set>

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
    return words + "them";
}

std::string noStatusPageFor(const std::string& app) {
    return "Quillmere reads no status page for " + app + "'s services";
}

Unknown unknownOf(const KnownCounts& known) {
    if (known.unchecked() <= 0 || known.withSource() <= 0) return Unknown::none;
    if (known.nothingRead()) return Unknown::nothingRead;
    if (known.withSource() == 1) return Unknown::oneFailing;
    return Unknown::counted;
}

std::string unchecked(const KnownCounts& known) {
    const int services = known.withSource();
    switch (unknownOf(known)) {
    case Unknown::none: return {};
    case Unknown::nothingRead:
        return services == 1 ? "not checked yet: Quillmere hasn't reached it"
                             : "not checked yet: Quillmere hasn't reached them";
    case Unknown::oneFailing: return "couldn't be checked: Quillmere can't read its status page now";
    case Unknown::counted: break;
    }
    const std::string of = " of " + std::to_string(services) + " services ";
    const int failing = known.couldntBeChecked;
    const int notYet = known.notCheckedYet;
    if (failing > 0 && notYet > 0) {
        return std::to_string(failing) + of + "couldn't be checked, " + std::to_string(notYet) + " not checked yet";
    }
    if (failing > 0) return std::to_string(failing) + of + "couldn't be checked";
    return std::to_string(notYet) + of + "not checked yet";
}

std::string nothingCheckedTitle(const KnownCounts& known) {
    if (!known.nothingChecked()) return {};
    // A title stands alone: "them" or "its" would name nothing before it.
    switch (unknownOf(known)) {
    case Unknown::nothingRead:
        return known.withSource() == 1 ? "Not checked yet: Quillmere hasn't reached your service."
                                       : "Not checked yet: Quillmere hasn't reached your services.";
    case Unknown::oneFailing: return "Couldn't be checked: Quillmere can't read your service's status page now.";
    default: return text::upperFirst(unchecked(known)) + ".";
    }
}

std::string uncheckedAmongAll(const AppKnowledge& known) {
    const KnownCounts counts = Knowledge::counts(known);
    const std::string unknown = unchecked(counts);
    const Unknown state = unknownOf(counts);
    const bool ofEveryOne = state == Unknown::nothingRead || state == Unknown::oneFailing;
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
        if (service.unclear) {
            const std::string said = vendor + "'s status page didn't say all is well";
            if (service.unclear->empty()) return "Couldn't be checked: " + said + ".";
            return "Couldn't be checked: " + said + ": \u201C" + *service.unclear + "\u201D";
        }
        return "Couldn't be checked: Quillmere can't read " + vendor + "'s status page now.";
    case Known::notCheckedYet:
        if (const auto last = service.lastRead()) {
            return "Not checked since " + Phrases::day(*last, now, calendar) + ": Quillmere hasn't read " + vendor +
                   "'s status page since.";
        }
        return "Not checked yet: Quillmere hasn't reached " + vendor + "'s status page.";
    }
    return {};
}

std::string modelsNotChecked(const std::vector<AppKnowledge>& knowledge) {
    std::set<std::string> unchecked;
    std::set<std::string> failing;
    for (const AppKnowledge& app : knowledge) {
        unchecked.insert(app.modelsUnchecked.begin(), app.modelsUnchecked.end());
        failing.insert(app.modelsCouldntBeChecked.begin(), app.modelsCouldntBeChecked.end());
    }
    if (unchecked.empty()) return {};
    const auto models = [](std::size_t n) {
        return n == 1 ? std::string("One model") : std::to_string(n) + " models";
    };
    const std::size_t notYet = unchecked.size() - failing.size();
    if (failing.empty()) return models(notYet) + " in your code not checked yet";
    const std::string line = models(failing.size()) + " in your code couldn't be checked";
    return notYet == 0 ? line : line + ", " + std::to_string(notYet) + " not checked yet";
}

std::string datesUnread(const DatesRead& dates) {
    if (dates.all) return {};
    if (dates.none) return "None of the date sources was read yet.";
    std::vector<std::string> said;
    if (!dates.domainsFailed.empty()) said.push_back(Phrases::list(dates.domainsFailed) + " couldn't be read.");
    if (!dates.domainsNotYet.empty()) {
        said.push_back(Phrases::list(dates.domainsNotYet) + (dates.domainsNotYet.size() == 1 ? " wasn't" : " weren't") +
                       " read yet.");
    }
    if (dates.othersUnread) {
        said.push_back(said.empty() ? "Not every date source was read yet." : "Not every other date source was read yet.");
    }
    std::string joined;
    for (const std::string& one : said) joined += (joined.empty() ? "" : " ") + one;
    return joined;
}

std::string noDatesAhead(const DatesRead& dates) {
    if (dates.all) return "No dates in the year ahead.";
    return "No dates seen in the year ahead. " + datesUnread(dates);
}

std::string besideAnswer(const std::vector<AttentionItem>& items, const std::vector<AppKnowledge>& knowledge) {
    std::string said;
    const bool actNow = std::any_of(items.begin(), items.end(),
                                    [](const AttentionItem& item) { return item.level == Level::actNow; });
    if (actNow) {
        const std::string services = unchecked(Knowledge::counts(knowledge));
        if (!services.empty()) said = text::upperFirst(services) + ".";
    }
    const std::string models = modelsNotChecked(knowledge);
    if (!models.empty()) said += (said.empty() ? "" : " ") + models + ".";
    return said;
}

}  // namespace quillmere::KnownLines
