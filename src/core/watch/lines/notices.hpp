#pragma once

// The wording of the notices a developer can send to an app's customers when an outside incident touches the app,
// and of the all-clear once it is over. Pure: nothing is sent or stored.
//
//     draft: checkout (degrades) of a payments vendor touched
//       -> "Checkout may not work for a while" /
//          "Our payment provider is having problems, so checkout may not work for a while. Everything else in Shop
//           works as usual. We'll post here as soon as it's resolved."
//     draft: a touched service that stops the app, or no touched feature
//       -> "Shop is having problems" / "One of the services we rely on is having problems, so parts of Shop may not
//           work for a while. We're watching it closely and will post here as soon as it's resolved."
//     allClear: checkout touched first
//       -> "Shop is working normally again" /
//          "Checkout and everything else in Shop work as usual again. Thank you for your patience."

#include <string>
#include <string_view>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/stack/app_stack.hpp"
#include "core/model/verdicts/incident_assessment.hpp"
#include "core/model/verdicts/incident_reach.hpp"
#include "core/watch/lines/notice.hpp"

namespace quillmere::Notices {

// What the incident screen knows of the rest of the app, decided once there: a notice says the rest works as usual
// only of what was read now and that no other live incident of the app touches.
struct Rest {
    // Every service the incident did not touch is read now, and no other incident open for the app, nor one
    // running on it whatever its verdict, touches one.
    bool works = true;
    // Another incident is open for the app now.
    bool othersOpen = false;
    // Every service the incident touched is read now.
    bool touchedRead = true;

    friend bool operator==(const Rest&, const Rest&) = default;
};

// The notice while the incident is open, as its one decision has it (the verdict, planned maintenance, open when
// last read). The touched services are the stack's services, in stack order, that the assessment lists as touched.
// It names the first feature present among them (an empty one counts), unless one of them stops the app or none
// names a feature: then it is the general notice about the app, "may be having problems" of an incident that only
// might have touched it. "Everything else in Shop works as usual." only when `rest.works`. Of an incident open when
// its vendor was last read, which was not since, it speaks as of that read: "Shop may have been having problems" /
// "When we last checked, one of the services we rely on was having problems, so parts of Shop may not have worked
// for a while. We'll post here as soon as we know more."; "Checkout may not have worked for a while" / "When we
// last checked, our payment provider was having problems, so checkout may not have worked for a while. …". Of
// planned maintenance it speaks of maintenance, not problems: "Planned maintenance may affect Shop" / "One of the
// services we rely on has planned maintenance, so parts of Shop may not work for a while. We'll post here as soon
// as it's over."; "Checkout may not work for a while" / "Our payment provider has planned maintenance, so checkout
// may not work for a while. …".
Notice draft(const IncidentAssessment& assessment, const IncidentReach::Decision& decision, const AppStack& stack,
             const Catalogue& catalogue, const Rest& rest = {});

// The notice once the incident is resolved. Only the first touched service of the stack counts. When the rest of
// the app works, what the incident touched is read now and no other incident is open for it: with a feature the message opens with that feature and
// everything else in the app, without one with everything in the app ("again" only of an incident judged
// affecting). Otherwise it speaks only of what the incident touched and claims nothing of the rest: "The problem
// with checkout is resolved" / "The problem with checkout in Shop is resolved. Thank you for your patience.", and
// without a feature "The problem in Shop is resolved" / "The problem that affected Shop is resolved. Thank you for
// your patience." ("that may have affected" of a might-have). Of planned maintenance the same of the maintenance:
// "The maintenance of checkout is over" / "The planned maintenance of checkout in Shop is over. …", "The maintenance
// that may have affected Shop is over" / "The planned maintenance that may have affected Shop is over. …". Reliance
// plays no part.
Notice allClear(const IncidentAssessment& assessment, const IncidentReach::Decision& decision, const AppStack& stack,
                const Rest& rest = {});

// What the app's customers would call the vendor, from its catalogue category: "payment provider", "AI provider",
// "hosting provider", "email provider", "sign-in provider", "database provider", "messaging provider", else
// (another category, or a vendor the catalogue lacks) "provider".
std::string providerRole(std::string_view vendorID, const Catalogue& catalogue);

}  // namespace quillmere::Notices
