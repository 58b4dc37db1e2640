#pragma once

#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/date.hpp"
#include "core/model/service_ref.hpp"
#include "core/model/stack/app_stack.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/model/status/incident.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/model/verdicts/incident_verdict.hpp"

namespace quillmere {

// Judges one vendor incident (or planned maintenance) against one app: "affecting you", "might have" or
// "not you", with the one sentence the user reads under the verdict and the app's services it touches.
//
// The steps, in order; the first that decides ends the judgement:
//   1. a vendor the catalogue lacks                       -> not you, "Not a vendor Quillmere knows"
//   2. the app uses nothing of the vendor                 -> not you, "Shop doesn't use Acme"
//   3. the used services the incident's components name   (an incident without components names all)
//   4. none of them                                       -> not you, "Only Dashboard, which Shop doesn't use"
//   5. the incident's locations against their regions     -> not you, "Only in us-east-1; Shop runs in eu-west-1"
//   6. the models it mentions against the app's models    -> not you, "Shop calls Sonnet 4.5"
//   7. a failed signal of the app during the incident     -> affecting, the signal's detail
//   8. other signals about a touched service              -> not you, the (passed) signal's detail
//      (of a read over a window, only one whose window holds the whole incident)
//   9. otherwise                                          -> might have, "Shop uses Checkout; nothing on your
//                                                            side to say either way"
// Pure: the catalogue, the incident, the app's stack, the signals and `now` are all it reads.
struct IncidentRules {
    Catalogue catalogue;

    struct Judgement {
        IncidentVerdict verdict;
        // The app's used services the incident touches, in stack order; empty for every "not you" before
        // step 8.
        std::vector<ServiceRef> touched;

        friend bool operator==(const Judgement&, const Judgement&) = default;
    };

    // `app` is the app's name: it is written into the reasons and compared with each signal's `app`. Of
    // the stack only `services` and `models` are read; `now` ends the signal window of an open incident.
    Judgement judge(const Incident& incident, std::string_view app, const AppStack& stack,
                    const std::vector<SideSignal>& observations, Date now) const;

    // `judge`, with the incident's flags: components known when it lists any; customer-facing unless
    // every touched service belongs to a catalogue vendor of category "code" (false when nothing is
    // touched); never while asleep (the caller marks that).
    IncidentAssessment assess(const Incident& incident, std::string_view app, const AppStack& stack,
                              const std::vector<SideSignal>& observations, Date now) const;
};

}  // namespace quillmere
