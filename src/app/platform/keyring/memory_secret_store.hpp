#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/keyring/secret_store.hpp"

namespace quillmere {

// A secret store held in memory, for tests of what keeps secrets. `unavailable` makes it behave like a desktop
// without a keyring: nothing is stored or removed and nothing is found. `locked` makes it behave like a locked
// keyring whose unlock prompt the user answers with `unlockAccepted`. Reads come from the executor's threads.
class MemorySecretStore final : public SecretStore {
public:
    bool save(const std::string& account, const std::string& secret) override {
        if (unavailable) return false;
        const std::lock_guard guard(lock_);
        secrets_[account] = secret;
        return true;
    }
    bool remove(const std::string& account) override {
        if (unavailable) return false;
        const std::lock_guard guard(lock_);
        secrets_.erase(account);
        return true;
    }
    bool has(const std::string& account) const override {
        if (unavailable) return false;
        const std::lock_guard guard(lock_);
        return secrets_.contains(account);
    }

    std::optional<std::vector<std::string>> accounts() const override {
        if (unavailable) return std::nullopt;
        const std::lock_guard guard(lock_);
        std::vector<std::string> found;
        for (const auto& [account, secret] : secrets_) found.push_back(account);
        return found;
    }

    // What is stored, as the keyring would hold it.
    std::map<std::string, std::string> secrets() const {
        const std::lock_guard guard(lock_);
        return secrets_;
    }

    std::atomic<bool> unavailable = false;
    mutable std::atomic<bool> locked = false;
    std::atomic<bool> unlockAccepted = false;
    // How often the user was asked to unlock.
    mutable std::atomic<int> unlockPrompts = 0;

protected:
    SecretRead lookup(const std::string& account, bool mayUnlock) const override {
        if (unavailable) return {SecretRead::Kind::failed, {}};
        const std::lock_guard guard(lock_);
        const auto found = secrets_.find(account);
        if (found == secrets_.end()) return {SecretRead::Kind::none, {}};
        if (locked) {
            if (!mayUnlock) return {SecretRead::Kind::locked, {}};
            ++unlockPrompts;
            if (!unlockAccepted) return {SecretRead::Kind::locked, {}};
            locked = false;
        }
        return {SecretRead::Kind::found, found->second};
    }

private:
    mutable std::mutex lock_;
    std::map<std::string, std::string> secrets_;
};

}  // namespace quillmere
