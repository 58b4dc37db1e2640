#pragma once

// States a user reaches after some days, drawn over the sample's first app alone, so that what the screens say of
// what was read can be looked at:
//
//     status-failing   every status page read until 20 days ago and failing since; release sources read
//     status-failing-incident   every status page failing since yesterday, after it told of an incident that
//                      affected the app 2 days ago (its incident screen)
//     open-incident    everything read, a live incident naming no component on a vendor the app uses
//     offline-weeks    everything read until 20 days ago, offline since (the offline banner up): no release or
//                      check newer than that
//     never-online     nothing read at all
//     technologies-only   everything read, over an app whose services have no status page
//
// Each is a state a user can reach: nothing in it was read after its source last answered.
//
// Each is drawn on the overview, the app page, history, needs-you, changes and, where the state has one, the
// incident screen: "status-failing-overview-light.png", "open-incident-incident-dark.png", ...

#include <optional>
#include <string>
#include <vector>

#include "app/model/banner.hpp"
#include "app/screens/shots/sample_shots.hpp"
#include "core/watch/sample/demo_snapshot.hpp"

namespace quillmere {

struct AccountSample {
    std::string name;
    DemoSnapshot sample;
    std::optional<Banner> banner;
};

std::vector<AccountSample> accountSamples(const DemoSnapshot& sample);

// The shots of one state, over its overview.
std::vector<Shot> accountShots(const AccountSample& account, const Overview& overview);

}  // namespace quillmere
