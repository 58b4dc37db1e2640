#include "core/watch/lines/known_lines.hpp"

#include <algorithm>
#include <set>

#include "core/model/text/unicode.hpp"

namespace quillmere::KnownLines {

bool nothingRead(int notYet, int failing, int services) {
    return services > 0 && failing == 0 && notYet >= services;
}

std::string unchecked(int notYet, int failing, int services) {
    if (notYet <= 0 && failing <= 0) return {};
    if (nothingRead(notYet, failing, services)) {
        return services == 1 ? "not checked yet: Quillmere hasn't reached it"
                             : "not checked yet: Quillmere hasn't reached them";
    }
    if (services == 1 && failing > 0) return "couldn't be checked: Quillmere can't read its status page now";
    const std::string of = " of " + std::to_string(services) + " services ";
    if (failing > 0 && notYet > 0) {
        return std::to_string(failing) + of + "couldn't be checked, " + std::to_string(notYet) + " not checked yet";
    }
    if (failing > 0) return std::to_string(failing) + of + "couldn't be checked";
    return std::to_string(notYet) + of + "not checked yet";
}

std::string nothingCheckedTitle(int notYet, int failing, int services) {
    if (services <= 0 || notYet + failing < services) return {};
    // A title stands alone: "them" or "its" would name nothing before it.
    if (nothingRead(notYet, failing, services)) {
        return services == 1 ? "Not checked yet: Quillmere hasn't reached your service."
                             : "Not checked yet: Quillmere hasn't reached your services.";
    }
    if (services == 1) return "Couldn't be checked: Quillmere can't read your service's status page now.";
    return text::upperFirst(unchecked(notYet, failing, services)) + ".";
}

std::string unchecked(const AppKnowledge& known) {
    return unchecked(known.count(Known::notCheckedYet), known.count(Known::couldntBeChecked), known.withSource());
}

std::string uncheckedAmongAll(const AppKnowledge& known) {
    const int notYet = known.count(Known::notCheckedYet);
    const int failing = known.count(Known::couldntBeChecked);
    const int withSource = known.withSource();
    const std::string unknown = unchecked(notYet, failing, withSource);
    const bool ofEveryOne = nothingRead(notYet, failing, withSource) || (withSource == 1 && failing > 0);
    if (ofEveryOne && withSource < static_cast<int>(known.services.size()))
        return std::to_string(withSource) + " " + unknown;
    return unknown;
}

std::string serviceState(Known known, const std::string& vendor) {
    switch (known) {
    case Known::checked: return {};
    case Known::notCheckedYet: return "Not checked yet: Quillmere hasn't reached " + vendor + "'s status page.";
    case Known::couldntBeChecked: return "Couldn't be checked: Quillmere can't read " + vendor + "'s status page now.";
    case Known::noSource: return "Quillmere reads no status page for it.";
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

std::string besideAnswer(const std::vector<AttentionItem>& items, const std::vector<AppKnowledge>& knowledge) {
    std::string said;
    const bool actNow = std::any_of(items.begin(), items.end(),
                                    [](const AttentionItem& item) { return item.level == Level::actNow; });
    if (actNow) {
        const KnownCounts known = Knowledge::counts(knowledge);
        const std::string services =
            unchecked(known.notCheckedYet, known.couldntBeChecked, known.checked + known.unchecked());
        if (!services.empty()) said = text::upperFirst(services) + ".";
    }
    const std::string models = modelsNotChecked(knowledge);
    if (!models.empty()) said += (said.empty() ? "" : " ") + models + ".";
    return said;
}

}  // namespace quillmere::KnownLines
