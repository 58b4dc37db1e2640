#pragma once

// What step 3 of the add-app sheet offers, and the app that finishing builds from the sheet's state.
//
//     ticked {github/github-actions, stripe}, no token held -> both cards, "Connections make it sharper. All optional."
//     ticked {github/github-actions}, a token held          -> no card, the same title
//     ticked {vercel}                                       -> no card, "Watched without an account"

#include <optional>
#include <string>
#include <vector>

#include "app/screens/manage/add_app_state.hpp"
#include "app/screens/manage/secrets_to_store.hpp"
#include "core/model/catalogue/catalogue.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The source-hosting service's workflow product.
ServiceRef githubActions();

// Some service is the payment provider or one of its products.
bool usesStripe(const std::vector<ServiceRef>& services);

struct ConnectContent {
    std::string title;
    // The intro under the title, shown when there are connections to offer.
    bool intro = false;
    bool githubCard = false;
    bool stripeCard = false;
    // Every ticked service by the last part of its display name, joined as an English list.
    std::string watched;

    friend bool operator==(const ConnectContent&, const ConnectContent&) = default;
};

ConnectContent connectContent(const std::vector<ServiceRef>& ticked, bool hasGitHub, const Catalogue& catalogue);

// What step 3 says is read for an app without any account, from what the watch plan would ask for it.
//
//     an app of Stripe and React with a domain -> {"Stripe", "From their public status pages, release feeds and
//                                                  your domain's DNS.", "React has no status page or release feed
//                                                  to read."}
struct WatchedReads {
    // The services something is read for, each by the last part of its display name, as an English list.
    std::string names;
    // "From " and what is read, as an English list, and a full stop; empty when nothing is.
    std::string from;
    // The services nothing is read for, said so; empty when there are none.
    std::string unread;

    friend bool operator==(const WatchedReads&, const WatchedReads&) = default;
};

WatchedReads watchedReads(const WatchedApp& app, const Catalogue& catalogue);

// The app finishing adds: every ticked service (relied on as degrading; found only by the domain when the domain
// report, of the domain kept, has it and the repository report does not), the repository report's models,
// packages and runtimes, the domain and its root page. The state's domain is already cleaned, `name` is already
// made unique and `id` is new.
WatchedApp builtApp(const AddAppState& state, std::string id, std::string name);

// The secrets finishing stores: only those whose card shows at that moment and that were typed.
SecretsToStore secretsToStore(const AddAppState& state, const ConnectContent& shown);

}  // namespace quillmere
