#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/platform/keyring/secret_store.hpp"

namespace quillmere {

// A secret store held in memory, for tests of what keeps secrets. `unavailable` makes it behave like a desktop
// without a keyring: nothing is stored or removed and nothing is found.
class MemorySecretStore final : public SecretStore {
public:
    bool save(const std::string& account, const std::string& secret) override {
        if (unavailable) return false;
        secrets_[account] = secret;
        return true;
    }
    bool remove(const std::string& account) override {
        if (unavailable) return false;
        secrets_.erase(account);
        return true;
    }
    std::optional<std::string> load(const std::string& account) const override {
        if (unavailable) return std::nullopt;
        const auto found = secrets_.find(account);
        if (found == secrets_.end()) return std::nullopt;
        return found->second;
    }

    // What is stored, as the keyring would hold it.
    const std::map<std::string, std::string>& secrets() const { return secrets_; }

    bool unavailable = false;

private:
    std::map<std::string, std::string> secrets_;
};

}  // namespace quillmere
