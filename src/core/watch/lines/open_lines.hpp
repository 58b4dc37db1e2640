#pragma once

// The words every screen uses for the incidents still open for an app (IncidentReach::openNow): the title its
// needs-you row has, so that one incident gets one set of words wherever it is named.
//
//     Supabase, running, might have for Shop   -> "Shop might be affected by Supabase"
//     GitHub, running, affecting Blog          -> "GitHub is affecting it" (without "Blog: ")
//     two open for Shop                        -> "2 incidents might be affecting Shop"

#include <optional>
#include <string>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"

namespace quillmere::OpenLines {

// The assessments open at `now`, in their order.
std::vector<const IncidentAssessment*> open(const std::vector<IncidentAssessment>& incidents, Date now);

// Each open assessment's title as the needs-you row words it (the vendor by its catalogue name, else its id).
std::vector<std::string> titles(const std::vector<IncidentAssessment>& incidents, const Catalogue& catalogue,
                                Date now);

// How many distinct incidents run at `now`: those with named components that are no planned maintenance, and
// every open one.
int live(const std::vector<IncidentAssessment>& incidents, Date now);

// What the open incidents of one app say of it, without "<app>: ": the one title, else their count ("2 incidents
// might be affecting Shop"); none when nothing is open for it.
std::optional<std::string> ofApp(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                                 const Catalogue& catalogue, Date now);

}  // namespace quillmere::OpenLines
