#include "app/screens/manage/secrets_to_store.hpp"

#include "app/platform/connections/connection_read.hpp"
#include "app/platform/connections/secret_text.hpp"

namespace quillmere {
namespace {

bool unusable(const std::optional<std::string>& secret) {
    return secret && cleanSecret(*secret).kind == SecretText::Kind::refused;
}

bool kept(ConnectionChange change) { return change == ConnectionChange::stored || change == ConnectionChange::removed; }

}  // namespace

std::optional<std::string> unusableSecret(const SecretsToStore& secrets) {
    if (unusable(secrets.githubToken)) return ConnectionProblems::tokenUnusable;
    if (unusable(secrets.stripeKey)) return ConnectionProblems::keyUnusable;
    return std::nullopt;
}

void storeSecrets(Connections& connections, const SecretsToStore& secrets, const WatchedApp& app) {
    if (secrets.githubToken && !kept(connections.setGitHub(*secrets.githubToken)))
        connections.noteProblem(ConnectionAccounts::github, ConnectionProblems::tokenNotStored);
    if (secrets.stripeKey && !kept(connections.setStripe(*secrets.stripeKey, app.id)))
        connections.noteProblem(ConnectionAccounts::stripe(app.id), ConnectionProblems::keyNotStored(app.name));
}

}  // namespace quillmere
