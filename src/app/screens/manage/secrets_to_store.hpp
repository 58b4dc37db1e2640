#pragma once

// The token and key typed while adding an app, and their storing once the app has been added:
//
//     {githubToken "github_pat_x\n"} -> stored as "github_pat_x" under "github"
//     {stripeKey "rk_live_a\nb"}     -> unusableSecret gives the key's sentence; the sheet adds nothing

#include <optional>
#include <string>

#include "app/platform/connections/connections.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

struct SecretsToStore {
    std::optional<std::string> githubToken;
    std::optional<std::string> stripeKey;

    friend bool operator==(const SecretsToStore&, const SecretsToStore&) = default;
};

// The sentence for the first secret that holds a line break, a space or another invisible character once trimmed;
// none when each can be stored.
std::optional<std::string> unusableSecret(const SecretsToStore& secrets);

// Stores the secrets for the app being added, at once and off the main thread (Connections::storeTyped): the
// token for all apps, the key under the app's id. One the keyring does not keep becomes that connection's
// problem, which asks for it again.
void storeSecrets(Connections& connections, const SecretsToStore& secrets, const WatchedApp& app);

}  // namespace quillmere
