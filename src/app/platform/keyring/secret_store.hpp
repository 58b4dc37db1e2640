#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

// What looking up one account's secret found.
struct SecretRead {
    enum class Kind {
        // `secret` holds it.
        found,
        // No secret is stored under the account.
        none,
        // One is stored, but the keyring is locked and was not opened: the user refused to unlock it, now or
        // earlier in this run.
        locked,
        // The keyring could not be reached or failed.
        failed,
    };

    Kind kind = Kind::none;
    std::string secret;

    friend bool operator==(const SecretRead&, const SecretRead&) = default;
};

// Where the connections keep their secrets (tokens and keys), one per account name. The one real store is the
// desktop's keyring (libsecret_store.hpp); a secret is never written anywhere else. Implementations never log or
// show a secret, and a failure says nothing about it.
//
// A locked keyring asks the user to unlock it at most once per run for reads: once the user refused, later reads
// of locked items answer `locked` without asking again. Saving, which only the user's own action does, may ask.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // Stores `secret` under `account`, replacing what was stored there in one step, so a failure keeps the old
    // secret. false when nothing could be stored (no keyring, a locked keyring the user did not open, an error).
    virtual bool save(const std::string& account, const std::string& secret) = 0;
    // Removes the account's secret. true when none is stored afterwards, also when there was none.
    virtual bool remove(const std::string& account) = 0;
    // Whether a secret is stored under `account`, asked without unlocking the keyring and without loading the
    // secret, so it never prompts. false when the keyring cannot be reached.
    virtual bool has(const std::string& account) const = 0;
    // Every account this application has a secret stored under, asked without unlocking the keyring and without
    // loading secrets, so it never prompts; other programs' items are never listed. None when the keyring cannot
    // be reached or the search failed.
    virtual std::optional<std::vector<std::string>> accounts() const = 0;

    // The account's secret, asking once per run to unlock a locked keyring (see above). May block while the user
    // answers, so it is called off the main thread unless the user's own action asked for it.
    SecretRead read(const std::string& account) const;
    // The account's secret; nothing when there is none, the keyring stays locked or cannot be reached.
    std::optional<std::string> load(const std::string& account) const;

protected:
    // One look-up of the account's secret. A locked item answers `locked` unless `mayUnlock`, in which case the
    // keyring is asked to unlock (which may prompt the user) and `locked` means the user refused.
    virtual SecretRead lookup(const std::string& account, bool mayUnlock) const = 0;

private:
    // Held while the user is asked to unlock, so that reads on other threads wait for that one answer.
    mutable std::mutex unlocking_;
    mutable bool unlockRefused_ = false;
};

}  // namespace quillmere
