#pragma once

#include <optional>
#include <vector>

#include "core/model/date.hpp"
#include "core/model/verdicts/change_assessment.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/stack/deadlines/deadline.hpp"
#include "core/watch/items/answer.hpp"
#include "core/watch/items/attention_item.hpp"
#include "core/watch/items/knowledge.hpp"

namespace quillmere {

// What the screens show for a range of days. Built afresh on every refresh; never stored.
struct Overview {
    // The one-line answer.
    Answer answer;
    // What needs the user, in attention order.
    std::vector<AttentionItem> items;
    // Incidents judged for each app.
    std::vector<IncidentAssessment> incidents;
    // Changes judged for each app.
    std::vector<ChangeAssessment> changes;
    // Dated obligations, earliest first (equal dates keep their order).
    std::vector<Deadline> deadlines;
    // How many distinct services the stacks of all apps use.
    int servicesWatched = 0;
    // How many of them are not known to be running normally: their status source fails or was never read.
    int servicesUnchecked = 0;
    // How many of them Quillmere reads a status page for (every one but technologies and vendors it doesn't know).
    int servicesWithStatus = 0;
    // How many of the unchecked ones were never read at all.
    int servicesNeverRead = 0;
    // What is known of each app's services, in the order of the apps.
    std::vector<AppKnowledge> knowledge;
    // When the machine was last online, while the state says it is offline; absent when online.
    std::optional<Date> offlineSince;
    // When a source last answered; absent while none ever has.
    std::optional<Date> lastRead;

    friend bool operator==(const Overview&, const Overview&) = default;
};

}  // namespace quillmere
