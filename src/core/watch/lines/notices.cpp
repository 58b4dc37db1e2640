#include "core/watch/lines/notices.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/model/text/unicode.hpp"
#include "core/model/verdicts/incident_reach.hpp"

namespace quillmere::Notices {
namespace {

// The stack's services that the incident touches, in the stack's order.
std::vector<const UsedService*> touchedServices(const IncidentAssessment& assessment, const AppStack& stack) {
    std::vector<const UsedService*> touched;
    for (const auto& used : stack.services)
        if (std::ranges::find(assessment.touched, used.service) != assessment.touched.end()) touched.push_back(&used);
    return touched;
}

bool affecting(const IncidentAssessment& assessment) { return assessment.verdict.isAffecting(); }

// Open when its vendor was last read, which was not since: nothing says it runs now, nor that it ended.
bool asLastRead(const IncidentAssessment& assessment) { return IncidentReach::openWhenLastRead(assessment); }

Notice general(const IncidentAssessment& assessment) {
    const std::string& app = assessment.app;
    if (asLastRead(assessment)) {
        return Notice{app + (affecting(assessment) ? " was having problems" : " may have been having problems"),
                      "When we last checked, one of the services we rely on was having problems, so parts of " + app +
                          " may not have worked for a while. We'll post here as soon as we know more."};
    }
    return Notice{app + (affecting(assessment) ? " is having problems" : " may be having problems"),
                  "One of the services we rely on is having problems, so parts of " + app +
                      " may not work for a while. We're watching it closely and will post here as soon as it's "
                      "resolved."};
}

}  // namespace

Notice draft(const IncidentAssessment& assessment, const AppStack& stack, const Catalogue& catalogue,
             const Rest& rest) {
    const auto touched = touchedServices(assessment, stack);
    const auto named = std::ranges::find_if(touched, [](const UsedService* used) { return used->feature.has_value(); });
    const bool stopsApp =
        std::ranges::any_of(touched, [](const UsedService* used) { return used->reliance == Reliance::stopsApp; });
    const std::string& app = assessment.app;
    if (stopsApp || named == touched.end()) return general(assessment);
    const std::string& feature = *(*named)->feature;
    if (asLastRead(assessment)) {
        return Notice{text::upperFirst(feature) + " may not have worked for a while",
                      "When we last checked, our " + providerRole(assessment.incident.vendor, catalogue) +
                          " was having problems, so " + feature + " may not have worked for a while." +
                          (rest.works ? " Everything else in " + app + " works as usual." : std::string()) +
                          " We'll post here as soon as we know more."};
    }
    return Notice{text::upperFirst(feature) + " may not work for a while",
                  "Our " + providerRole(assessment.incident.vendor, catalogue) + " is having problems, so " + feature +
                      " may not work for a while." +
                      (rest.works ? " Everything else in " + app + " works as usual." : std::string()) +
                      " We'll post here as soon as it's resolved."};
}

Notice allClear(const IncidentAssessment& assessment, const AppStack& stack, const Rest& rest) {
    const auto touched = touchedServices(assessment, stack);
    const std::string& app = assessment.app;
    const std::optional<std::string> feature = touched.empty() ? std::nullopt : touched.front()->feature;
    if (rest.works && rest.touchedRead && !rest.othersOpen) {
        // Only what was affected works "again".
        const std::string again = affecting(assessment) ? " again" : "";
        // "Checkout and everything else" takes "work"; "Everything" alone takes "works".
        const std::string sentence = feature ? text::upperFirst(*feature) + " and everything else in " + app + " work"
                                             : "Everything in " + app + " works";
        return Notice{app + " is working normally" + again,
                      sentence + " as usual" + again + ". Thank you for your patience."};
    }
    if (feature) {
        return Notice{"The problem with " + *feature + " is resolved",
                      "The problem with " + *feature + " in " + app + " is resolved. Thank you for your patience."};
    }
    if (!affecting(assessment)) {
        return Notice{"The problem that may have affected " + app + " is resolved",
                      "The problem that may have affected " + app + " is resolved. Thank you for your patience."};
    }
    return Notice{"The problem in " + app + " is resolved",
                  "The problem that affected " + app + " is resolved. Thank you for your patience."};
}

std::string providerRole(std::string_view vendorID, const Catalogue& catalogue) {
    const Vendor* vendor = catalogue.vendor(vendorID);
    if (vendor == nullptr) return "provider";
    const std::string& category = vendor->category;
    if (category == "payments") return "payment provider";
    if (category == "ai") return "AI provider";
    if (category == "cloud" || category == "hosting") return "hosting provider";
    if (category == "mail") return "email provider";
    if (category == "auth") return "sign-in provider";
    if (category == "data") return "database provider";
    if (category == "messaging") return "messaging provider";
    return "provider";
}

}  // namespace quillmere::Notices
