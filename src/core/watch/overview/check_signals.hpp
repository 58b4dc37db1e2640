#pragma once

// Side signals from the watch engine's own check history: the checks of a connected service (the payment
// provider's key check, say) and of each app's own endpoints. Pure: the apps, the history and the catalogue
// that names the services are all it reads.
//
//     svc|Shop|stripe: ok, ok (10 min later), failed          -> passed run, failed run
//         "Quillmere's own checks of Stripe passed then"
//         "Quillmere's own check of Stripe failed once"
//     https://shop.example/health: ok, failed ×2, failed, ok  -> "Your /health check failed 3 times"
//     /health failed on 17 Dec, then on 25 Dec, nothing between -> two failed runs, one each day

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/catalogue/catalogue.hpp"
#include "core/model/stack/side_signal.hpp"
#include "core/watch/state/check_result.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere::CheckSignals {

using CheckHistory = std::map<std::string, std::vector<CheckResult>>;

// The service-check signals first (in key order), then the endpoint signals (apps and endpoints in order).
std::vector<SideSignal> signals(const std::vector<WatchedApp>& apps, const CheckHistory& checks,
                                const Catalogue& catalogue);

// One signal per run of a service's results, for keys of a given app whose service reads. A result joins the run
// before it when it passed or failed alike and started less than 30 minutes after the previous result.
std::vector<SideSignal> serviceSignals(const std::vector<WatchedApp>& apps, const CheckHistory& checks,
                                       const Catalogue& catalogue);

// One failed signal per run of consecutive failed results of each app's endpoints, a run joined as a service's is
// (less than 30 minutes from one result to the next); passed checks say nothing.
std::vector<SideSignal> endpointSignals(const std::vector<WatchedApp>& apps, const CheckHistory& checks);

// How an endpoint is named to the user: its path, unless that is empty or "/"; else its host; else the text.
std::string endpointLabel(std::string_view endpoint);

// "once" for 1, else the number and " times".
std::string times(long long count);

}  // namespace quillmere::CheckSignals
