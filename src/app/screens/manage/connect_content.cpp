/*
 * Pure functions behind step 3 and finishing. connectContent turns the ticked services into the
 * title and the connection cards to show. builtApp turns the sheet's state into the app that
 * finishing adds. watchedReads turns the watch plan's sources for such an app into the sentences
 * about what is read without an account. secretsToStore takes the ConnectContent shown at
 * finishing and keeps a typed secret only while its card is showing, so a key typed into a card
 * that later hid is dropped.
 */
#include "app/screens/manage/connect_content.hpp"

#include <algorithm>

#include "app/screens/manage/found_services.hpp"
#include "core/model/phrases.hpp"
#include "core/watch/plan/watch_plan.hpp"

namespace quillmere {
namespace {

// A linear search that matches by ServiceRef equality.
bool contains(const std::vector<ServiceRef>& services, const ServiceRef& service) {
    return std::find(services.begin(), services.end(), service) != services.end();
}

bool foundIn(const std::vector<Finding>& findings, const ServiceRef& service) {
    return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) { return f.service == service; });
}

// The last part of a display name: a product by its own name.
std::string shortName(const std::string& name) {
    const std::string separator = " · ";
    // The last separator is used: "A · B · C" gives "C", and a name without the separator comes
    // back whole.
    const auto at = name.rfind(separator);
    return at == std::string::npos ? name : name.substr(at + separator.size());
}

}  // namespace

ServiceRef githubActions() { return ServiceRef::product("github", "github-actions"); }

bool usesStripe(const std::vector<ServiceRef>& services) {
    return std::any_of(services.begin(), services.end(), [](const ServiceRef& service) {
        // Technologies are excluded first. vendorID() is then compared as an optional, so a ref
        // without a vendor id can't match.
        return !service.isTechnology() && service.vendorID() == "stripe";
    });
}

ConnectContent connectContent(const std::vector<ServiceRef>& ticked, bool hasGitHub, const Catalogue& catalogue) {
    ConnectContent content;
    const bool actions = contains(ticked, githubActions());
    content.stripeCard = usesStripe(ticked);
    // A held token hides only the card. The intro and the title still follow whether Actions is
    // ticked, so {Actions} with a token gives no card and the "sharper" title.
    content.githubCard = actions && !hasGitHub;
    content.intro = actions || content.stripeCard;
    content.title = content.intro ? "Connections make it sharper. All optional." : "Watched without an account";
    std::vector<std::string> names;
    // Names follow the order of `ticked`, and duplicate short names are kept as they are.
    for (const ServiceRef& service : ticked) names.push_back(shortName(catalogue.name(service)));
    content.watched = Phrases::list(names);
    return content;
}

WatchedReads watchedReads(const WatchedApp& app, const Catalogue& catalogue) {
    // A status page or its incident history; anything else the plan reads is a release feed, a changelog or a
    // deprecation page.
    bool status = false;
    bool releases = false;
    // Each source the plan gives for this one app sets exactly one of the two flags, chosen by its
    // role.
    for (const WatchedSource& source : WatchPlan::sources({app}, catalogue)) {
        const bool statusRole = std::holds_alternative<SourceRole::Status>(source.role.value) ||
                                std::holds_alternative<SourceRole::History>(source.role.value);
        (statusRole ? status : releases) = true;
    }
    std::vector<std::string> read;
    std::vector<std::string> unread;
    for (const UsedService& used : app.stack.services) {
        const ServiceRef& service = used.service;
        // The plan reads every vendor the catalogue knows (its status page at least), and nothing of a technology.
        const bool known = !service.isTechnology() && service.vendorID() && catalogue.vendor(*service.vendorID());
        (known ? read : unread).push_back(shortName(catalogue.name(service)));
    }
    std::vector<std::string> kinds;
    // The order of kinds is fixed: status pages, release feeds, then DNS.
    if (status) kinds.emplace_back("their public status pages");
    if (releases) kinds.emplace_back("release feeds");
    // DNS is claimed from the app's domains, not from the plan's sources.
    if (!app.domains.empty()) kinds.emplace_back("your domain's DNS");
    WatchedReads reads;
    reads.names = Phrases::list(read);
    if (!kinds.empty()) reads.from = "From " + Phrases::list(kinds) + ".";
    if (!unread.empty())
        reads.unread = Phrases::list(unread) + (unread.size() == 1 ? " has" : " have") +
                       " no status page or release feed to read.";
    return reads;
}

WatchedApp builtApp(const AddAppState& state, std::string id, std::string name) {
    WatchedApp app;
    app.id = std::move(id);
    app.name = std::move(name);
    // The domain report tells of the domain kept only when that is the domain it read.
    const bool domainRead = state.domainReport && state.domainReport->host == state.domain;
    for (const ServiceRef& service : tickedServices(state)) {
        UsedService used;
        used.service = service;
        used.reliance = Reliance::degrades;
        // Example: a service in the domain report but not in the repository report is marked
        // dnsOnly, and one in both reports is not.
        used.dnsOnly = domainRead && foundIn(state.domainReport->findings, service) &&
                       !(state.report && foundIn(state.report->findings, service));
        app.stack.services.push_back(std::move(used));
    }
    if (state.report) {
        // The names go into models while the full model uses are copied alongside.
        for (const ModelUse& model : state.report->models) app.stack.models.push_back(model.name);
        app.stack.modelUses = state.report->models;
        app.stack.packages = state.report->packages;
        app.stack.runtimes = state.report->runtimes;
    }
    // An empty domain leaves domains and endpoints empty.
    if (!state.domain.empty()) {
        app.domains = {state.domain};
        app.endpoints = {"https://" + state.domain + "/"};
    }
    return app;
}

SecretsToStore secretsToStore(const AddAppState& state, const ConnectContent& shown) {
    SecretsToStore store;
    // A card that is shown but whose field is empty stores nothing.
    if (shown.githubCard && !state.githubToken.empty()) store.githubToken = state.githubToken;
    if (shown.stripeCard && !state.stripeKey.empty()) store.stripeKey = state.stripeKey;
    return store;
}

}  // namespace quillmere
