#pragma once

#include <optional>
#include <string>

#include "app/platform/keyring/secret_store.hpp"

namespace quillmere {

// The desktop's keyring through the freedesktop Secret Service (libsecret's synchronous calls on the session
// bus). Items carry the application's own schema with two attributes: "service", the application id, and
// "account". Storing replaces an item with the same attributes in one step. Without a Secret Service every call
// fails and nothing is written anywhere else.
//
// The calls block until the keyring answers (and while it asks the user to unlock it), so they belong to the
// settings' own actions, not to anything that runs on every tick.
class LibsecretStore final : public SecretStore {
public:
    // `service` is the attribute that keeps this application's items apart from other programs'.
    explicit LibsecretStore(std::string service);

    bool save(const std::string& account, const std::string& secret) override;
    bool remove(const std::string& account) override;
    std::optional<std::string> load(const std::string& account) const override;

private:
    std::string service_;
};

}  // namespace quillmere
