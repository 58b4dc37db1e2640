#pragma once

#include <string>

#include "app/platform/keyring/secret_store.hpp"

namespace quillmere {

// The desktop's keyring through the freedesktop Secret Service (libsecret's synchronous calls on the session
// bus). Items carry the application's own schema with two attributes: "service", the application id, and
// "account". Storing replaces an item with the same attributes in one step. Without a Secret Service every call
// fails and nothing is written anywhere else.
//
// The calls block until the keyring answers, and reads and saves also while it asks the user to unlock it, so
// they run off the main thread unless the user's own action asked for them. `has` never asks.
class LibsecretStore final : public SecretStore {
public:
    // `service` is the attribute that keeps this application's items apart from other programs'.
    explicit LibsecretStore(std::string service);

    bool save(const std::string& account, const std::string& secret) override;
    bool remove(const std::string& account) override;
    bool has(const std::string& account) const override;
    std::optional<std::vector<std::string>> accounts() const override;

protected:
    SecretRead lookup(const std::string& account, bool mayUnlock) const override;

private:
    std::string service_;
};

}  // namespace quillmere
