/*
 * Words customer notices from an incident's assessment, its reach decision and the app's stack.
 * draft and allClear both start from touchedServices, then pick a branch by planned maintenance,
 * last-read state and the verdict. draft falls back to general when a touched service stops the
 * app or none names a feature, and uses providerRole to name the vendor. Rest, decided by the
 * caller, gates every claim about the rest of the app.
 */
#include "core/watch/lines/notices.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/model/text/unicode.hpp"

namespace quillmere::Notices {
namespace {

// The stack's services that the incident touches, in the stack's order.
std::vector<const UsedService*> touchedServices(const IncidentAssessment& assessment, const AppStack& stack) {
    // Pointers into stack.services, valid only while `stack` lives; stack order is kept, and a
    // service listed twice in assessment.touched still appears once.
    std::vector<const UsedService*> touched;
    for (const auto& used : stack.services)
        if (std::ranges::find(assessment.touched, used.service) != assessment.touched.end()) touched.push_back(&used);
    return touched;
}

Notice general(const IncidentAssessment& assessment, const IncidentReach::Decision& decision) {
    const std::string& app = assessment.app;
    // Maintenance with lastRead is tested first, so a maintenance incident seen only at the last
    // read gets past-tense maintenance wording, not the problems one.
    if (decision.maintenance && decision.lastRead) {
        return Notice{"Planned maintenance may have affected " + app,
                      "When we last checked, one of the services we rely on had planned maintenance under way, so "
                      "parts of " + app + " may not have worked for a while. We'll post here as soon as we know more."};
    }
    if (decision.maintenance) {
        return Notice{"Planned maintenance may affect " + app,
                      "One of the services we rely on has planned maintenance, so parts of " + app +
                          " may not work for a while. We'll post here as soon as it's over."};
    }
    if (decision.lastRead) {
        // Only the problems wordings use the verdict; both maintenance notices read the same for
        // an affecting and a might-have incident.
        return Notice{app + (decision.affecting() ? " was having problems" : " may have been having problems"),
                      "When we last checked, one of the services we rely on was having problems, so parts of " + app +
                          " may not have worked for a while. We'll post here as soon as we know more."};
    }
    return Notice{app + (decision.affecting() ? " is having problems" : " may be having problems"),
                  "One of the services we rely on is having problems, so parts of " + app +
                      " may not work for a while. We're watching it closely and will post here as soon as it's "
                      "resolved."};
}

}  // namespace

Notice draft(const IncidentAssessment& assessment, const IncidentReach::Decision& decision, const AppStack& stack,
             const Catalogue& catalogue, const Rest& rest) {
    const auto touched = touchedServices(assessment, stack);
    const auto named = std::ranges::find_if(touched, [](const UsedService* used) { return used->feature.has_value(); });
    const bool stopsApp =
        std::ranges::any_of(touched, [](const UsedService* used) { return used->reliance == Reliance::stopsApp; });
    const std::string& app = assessment.app;
    // A service that stops the app outranks any feature: with checkout degrading and the database
    // stopping the app, the general notice is used.
    if (stopsApp || named == touched.end()) return general(assessment, decision);
    const std::string& feature = *(*named)->feature;
    const std::string role = providerRole(assessment.incident.vendor, catalogue);
    // Starts with a space so it slots between sentences; empty when the rest isn't known to work.
    const std::string others = rest.works ? " Everything else in " + app + " works as usual." : std::string();
    // What the provider has: problems, or planned maintenance, as of now or of the last read.
    const std::string trouble =
        decision.maintenance ? (decision.lastRead ? " had planned maintenance under way" : " has planned maintenance")
                             : (decision.lastRead ? " was having problems" : " is having problems");
    // A notice as of the last read always ends "as soon as we know more", for problems and
    // maintenance alike.
    if (decision.lastRead) {
        return Notice{text::upperFirst(feature) + " may not have worked for a while",
                      "When we last checked, our " + role + trouble + ", so " + feature +
                          " may not have worked for a while." + others + " We'll post here as soon as we know more."};
    }
    // Example: maintenance now, feature "checkout", a payments vendor, rest works -> "Our payment
    // provider has planned maintenance, so checkout may not work for a while. Everything else in
    // Shop works as usual. We'll post here as soon as it's over."
    return Notice{text::upperFirst(feature) + " may not work for a while",
                  "Our " + role + trouble + ", so " + feature + " may not work for a while." + others +
                      (decision.maintenance ? " We'll post here as soon as it's over."
                                            : " We'll post here as soon as it's resolved.")};
}

Notice allClear(const IncidentAssessment& assessment, const IncidentReach::Decision& decision, const AppStack& stack,
                const Rest& rest) {
    const auto touched = touchedServices(assessment, stack);
    const std::string& app = assessment.app;
    // Only the front touched service is looked at: if it has no feature, a later service's feature
    // is not used.
    const std::optional<std::string> feature = touched.empty() ? std::nullopt : touched.front()->feature;
    // All three must hold; with another incident open, or a touched service not read now, the
    // notice falls to the narrower wordings below.
    if (rest.works && rest.touchedRead && !rest.othersOpen) {
        // Only what was affected works "again".
        const std::string again = decision.affecting() ? " again" : "";
        // "Checkout and everything else" takes "work"; "Everything" alone takes "works".
        const std::string sentence = feature ? text::upperFirst(*feature) + " and everything else in " + app + " work"
                                             : "Everything in " + app + " works";
        return Notice{app + " is working normally" + again,
                      sentence + " as usual" + again + ". Thank you for your patience."};
    }
    // Maintenance is checked before the feature, so a feature's maintenance never reads as "the
    // problem with".
    if (decision.maintenance) {
        if (feature) {
            return Notice{"The maintenance of " + *feature + " is over",
                          "The planned maintenance of " + *feature + " in " + app +
                              " is over. Thank you for your patience."};
        }
        const std::string which = decision.affecting() ? " that affected " : " that may have affected ";
        return Notice{"The maintenance" + which + app + " is over",
                      "The planned maintenance" + which + app + " is over. Thank you for your patience."};
    }
    if (feature) {
        return Notice{"The problem with " + *feature + " is resolved",
                      "The problem with " + *feature + " in " + app + " is resolved. Thank you for your patience."};
    }
    // Without a feature the verdict picks between "may have affected" and "affected"; with one it
    // makes no difference.
    if (!decision.affecting()) {
        return Notice{"The problem that may have affected " + app + " is resolved",
                      "The problem that may have affected " + app + " is resolved. Thank you for your patience."};
    }
    return Notice{"The problem in " + app + " is resolved",
                  "The problem that affected " + app + " is resolved. Thank you for your patience."};
}

std::string providerRole(std::string_view vendorID, const Catalogue& catalogue) {
    const Vendor* vendor = catalogue.vendor(vendorID);
    // A vendor the catalogue doesn't list gets the plain word.
    if (vendor == nullptr) return "provider";
    const std::string& category = vendor->category;
    // Categories are compared exactly, case included, so "Payments" gives "provider".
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
