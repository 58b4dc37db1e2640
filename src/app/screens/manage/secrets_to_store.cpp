/*
 * Refuses the typed token and key before adding when cleanSecret would refuse them, and afterwards
 * hands both to Connections for storing.
 */
#include "app/screens/manage/secrets_to_store.hpp"

#include "app/platform/connections/connection_read.hpp"
#include "app/platform/connections/secret_text.hpp"

namespace quillmere {
namespace {

// A missing secret is never unusable; only one that cleanSecret refuses is.
bool unusable(const std::optional<std::string>& secret) {
    return secret && cleanSecret(*secret).kind == SecretText::Kind::refused;
}

}  // namespace

std::optional<std::string> unusableSecret(const SecretsToStore& secrets) {
    // The token is checked first, so when both are refused only the token's sentence is given.
    if (unusable(secrets.githubToken)) return ConnectionProblems::tokenUnusable;
    if (unusable(secrets.stripeKey)) return ConnectionProblems::keyUnusable;
    return std::nullopt;
}

void storeSecrets(Connections& connections, const SecretsToStore& secrets, const WatchedApp& app) {
    connections.storeTyped(app.id, app.name, secrets.githubToken, secrets.stripeKey);
}

}  // namespace quillmere
