#include "app/platform/keyring/libsecret_store.hpp"

#include <utility>

#include <libsecret/secret.h>

namespace quillmere {
namespace {

// The application's own schema: items are found by exactly these two attributes.
const SecretSchema* schema() {
    static const SecretSchema schema = {
        "app.quillmere.Quillmere.Connection",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// Whether a call failed; the error is dropped unread, as it could only be shown, and nothing here is shown.
bool failed(GError* error) {
    if (error == nullptr) return false;
    g_error_free(error);
    return true;
}

}  // namespace

LibsecretStore::LibsecretStore(std::string service) : service_(std::move(service)) {}

bool LibsecretStore::save(const std::string& account, const std::string& secret) {
    GError* error = nullptr;
    const std::string label = "Quillmere " + account;
    const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       secret.c_str(), nullptr, &error, "service", service_.c_str(),
                                                       "account", account.c_str(), nullptr);
    return !failed(error) && stored;
}

bool LibsecretStore::remove(const std::string& account) {
    GError* error = nullptr;
    // false without an error only says there was nothing to remove.
    secret_password_clear_sync(schema(), nullptr, &error, "service", service_.c_str(), "account", account.c_str(),
                               nullptr);
    return !failed(error);
}

std::optional<std::string> LibsecretStore::load(const std::string& account) const {
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "service", service_.c_str(), "account",
                                               account.c_str(), nullptr);
    if (failed(error) || found == nullptr) {
        if (found != nullptr) secret_password_free(found);
        return std::nullopt;
    }
    std::string secret(found);
    // Wipes the copy libsecret handed over before freeing it.
    secret_password_free(found);
    return secret;
}

}  // namespace quillmere
