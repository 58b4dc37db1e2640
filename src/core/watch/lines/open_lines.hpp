#pragma once

// The words every screen uses for the incidents still open for an app as far as anything read says (their one
// decision, IncidentReach::decide, is open): the title its needs-you row has, so that one incident gets one set of
// words wherever it is named.
//
//     Supabase, running, might have for Shop   -> "Shop might be affected by Supabase"
//     GitHub, running, affecting Blog          -> "GitHub is affecting it" (without "Blog: ")
//     Supabase, open when last read            -> "Shop might have been affected by Supabase when last read"
//     Vercel, running, named no component      -> "Shop might be affected by Vercel (not counted: didn't say which
//                                                  part)"
//     two open for Shop                        -> "2 incidents might be affecting Shop"
//     one affecting and one might-have         -> "1 incident is affecting Shop and 1 more might be"
//     two open for Shop, neither counted       -> "2 incidents open for Shop, not counted"

#include <optional>
#include <string>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/verdicts/incident_assessment.hpp"

namespace quillmere::OpenLines {

// How many distinct incidents of `open` are affecting or might be affecting `whom` ("Shop", "your apps"), as their
// decisions at `now` have them: an incident that counts as affecting some app is counted as affecting, one that
// counts for none is counted apart as not counted: "2 incidents might be affecting your apps", "2 incidents are
// affecting Shop", "1 incident is affecting Shop and 1 more might be; 1 more not counted", "2 incidents open for
// Shop, not counted".
std::string counted(const std::vector<const IncidentAssessment*>& open, const std::string& whom, Date now);

// The assessments whose decision at `now` is open (IncidentReach::decide), in their order.
std::vector<const IncidentAssessment*> open(const std::vector<IncidentAssessment>& incidents, Date now);

// Each open assessment's title as the needs-you row words it (the vendor by its catalogue name, else its id).
std::vector<std::string> titles(const std::vector<IncidentAssessment>& incidents, const Catalogue& catalogue,
                                Date now);

// How many distinct incidents run at `now`: those with named components that are no planned maintenance, and
// every open one.
int live(const std::vector<IncidentAssessment>& incidents, Date now);

// Of the incidents `ran` (assessments, several of one incident for several apps), those that count for no app
// though not judged "not you" for all of them, each as its vendor and why it doesn't count, once each, in their
// order: "Vercel (didn't say which part)", "GitHub (only code hosting)". What a screen that counts the incidents
// that touched the apps says of the rest instead of "none reached them".
std::vector<std::string> notCounted(const std::vector<const IncidentAssessment*>& ran, const Catalogue& catalogue,
                                    Date now);

// What the open incidents of one app say of it, without "<app>: ": the one title, else their count (counted); none
// when nothing is open for it.
std::optional<std::string> ofApp(const std::string& app, const std::vector<IncidentAssessment>& incidents,
                                 const Catalogue& catalogue, Date now);

}  // namespace quillmere::OpenLines
