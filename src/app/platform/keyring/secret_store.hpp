#pragma once

#include <optional>
#include <string>

namespace quillmere {

// Where the connections keep their secrets (tokens and keys), one per account name. The one real store is the
// desktop's keyring (libsecret_store.hpp); a secret is never written anywhere else. Implementations never log or
// show a secret, and a failure says nothing about it.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // Stores `secret` under `account`, replacing what was stored there in one step, so a failure keeps the old
    // secret. false when nothing could be stored (no keyring, a locked keyring the user did not open, an error).
    virtual bool save(const std::string& account, const std::string& secret) = 0;
    // Removes the account's secret. true when none is stored afterwards, also when there was none.
    virtual bool remove(const std::string& account) = 0;
    // The account's secret; nothing when there is none, or the keyring cannot be reached.
    virtual std::optional<std::string> load(const std::string& account) const = 0;
};

}  // namespace quillmere
