#pragma once

// The incident screen's small world: the app page's catalogue and "Shop", one Stripe incident judged for it.

#include <optional>
#include <string>
#include <vector>

#include "app/screens/incident/incident_inputs.hpp"
#include "screens/app_page/page_fixture.hpp"

namespace quillmere::testing {

// Stripe's open incident "stripe:9" on Payments and Checkout, might have for Shop, touching its Stripe service.
inline IncidentAssessment stripeIncident() {
    IncidentAssessment made = assessed({.id = "stripe:9",
                                        .vendor = "stripe",
                                        .verdict = IncidentVerdict::mightHave("Checkout calls the Payments API."),
                                        .touched = {ServiceRef::vendor("stripe")}});
    made.incident.title = "Elevated API errors";
    made.incident.components = {"Payments", "Checkout"};
    made.incident.url = "https://status.stripe.com/incidents/9";
    return made;
}

// The screen of an app whose every service was read.
inline IncidentInputs incidentInputs(IncidentAssessment assessment, std::optional<WatchedApp> app = shop()) {
    IncidentInputs inputs;
    if (app) inputs.knowledge = everythingChecked(*app);
    inputs.assessment = std::move(assessment);
    inputs.app = std::move(app);
    inputs.catalogue = &pageCatalogue();
    inputs.now = pageNow;
    return inputs;
}

}  // namespace quillmere::testing
