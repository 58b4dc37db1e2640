#pragma once

// A small world for the app page's tests: a catalogue of four vendors, one app "Shop" and incidents judged for it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/app_page/app_page_inputs.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/watch/items/day_window.hpp"
#include "core/watch/items/knowledge.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere::testing {

// Wednesday 28 October 2026, 15:00 UTC.
inline const Date pageNow = *civilDate(2026, 10, 28, 15, 0);

inline Date hoursBefore(double hours) {
    return movedBy(pageNow, std::chrono::milliseconds(static_cast<long long>(-hours * 3'600'000)));
}

inline Vendor vendor(std::string id, std::string name, std::string category, std::string statusKind,
                     std::string statusURL) {
    Vendor made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.category = std::move(category);
    made.status.kind = std::move(statusKind);
    made.status.url = std::move(statusURL);
    return made;
}

// stripe (payments, a Node SDK, a hosted status page), anthropic (AI, the "claude-" models), vercel (hosting)
// and notes (a status page and a changelog read as pages).
inline const Catalogue& pageCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue made;
        Vendor stripe = vendor("stripe", "Stripe", "payments", "statuspage",
                               "https://status.stripe.com/api/v2/summary.json");
        stripe.sdks = std::vector<SDK>{{"npm", "stripe", "stripe/stripe-node"}};
        stripe.products = std::vector<Product>{{"checkout", "Checkout", {}, std::nullopt, std::nullopt, {}}};
        made.vendors.push_back(stripe);
        made.vendors.push_back(
            vendor("anthropic", "Anthropic", "ai", "statuspage", "https://status.claude.com/api/v2/summary.json"));
        made.vendors.push_back(vendor("vercel", "Vercel", "hosting", "rss", "https://www.vercel-status.com/feed"));
        Vendor notes = vendor("notes", "Notes", "tools", "page", "https://notes.example/status");
        made.vendors.push_back(notes);
        made.modelFamilies.push_back(ModelFamily{"claude-", "anthropic", "anthropic-models", std::nullopt});
        return made;
    }();
    return catalogue;
}

inline UsedService uses(ServiceRef service, std::optional<std::string> feature = std::nullopt,
                        Reliance reliance = Reliance::degrades, bool dnsOnly = false) {
    return UsedService{std::move(service), {}, std::move(feature), reliance, dnsOnly};
}

// "Shop": Stripe for checkout, Anthropic, Vercel.
inline WatchedApp shop() {
    WatchedApp app;
    app.id = "shop-id";
    app.name = "Shop";
    app.stack.services = {uses(ServiceRef::vendor("stripe"), "checkout"), uses(ServiceRef::vendor("anthropic")),
                          uses(ServiceRef::vendor("vercel"), std::nullopt, Reliance::stopsApp)};
    return app;
}

struct Judged {
    std::string id = {};
    std::string vendor = {};
    IncidentVerdict verdict = IncidentVerdict::affecting("Checkout uses it.");
    Date started = hoursBefore(2);
    std::optional<Date> resolved = std::nullopt;
    std::vector<ServiceRef> touched = {};
    bool componentsKnown = true;
    bool maintenance = false;
    bool customerFacing = true;
};

inline IncidentAssessment assessed(Judged judged, const std::string& app = "Shop") {
    IncidentAssessment made;
    made.incident.id = judged.id;
    made.incident.vendor = judged.vendor;
    made.incident.title = "Trouble at " + judged.vendor;
    made.incident.started = judged.started;
    made.incident.resolved = judged.resolved;
    made.incident.updated = judged.started;
    made.incident.isMaintenance = judged.maintenance;
    made.app = app;
    made.verdict = std::move(judged.verdict);
    made.touched = std::move(judged.touched);
    made.componentsKnown = judged.componentsKnown;
    made.customerFacing = judged.customerFacing;
    return made;
}

// What is known of an app whose every service with a status page was read since long before any day shown, up to
// now; technologies and vendors the catalogue lacks have none.
inline AppKnowledge everythingChecked(const WatchedApp& app) {
    AppKnowledge known;
    known.app = app.name;
    known.asOf = pageNow;
    for (const UsedService& used : app.stack.services) {
        const auto vendor = used.service.vendorID();
        if (!vendor || pageCatalogue().vendor(*vendor) == nullptr) {
            known.services.push_back({used.service, Known::noSource});
            continue;
        }
        known.services.push_back({used.service, Known::checked, {{Date{}, pageNow}}});
    }
    known.firstAnswer = Date{};
    return known;
}

// The week the page looks back over.
inline DayWindow pageWeek() { return lastDays(weekDays, pageNow, Calendar::utc()); }

// The page of an app whose services were all read.
inline AppPageInputs pageInputs(WatchedApp app, std::vector<IncidentAssessment> incidents = {}) {
    AppPageInputs inputs;
    inputs.knowledge = everythingChecked(app);
    inputs.app = std::move(app);
    inputs.incidents = std::move(incidents);
    inputs.catalogue = &pageCatalogue();
    inputs.now = pageNow;
    return inputs;
}

}  // namespace quillmere::testing
