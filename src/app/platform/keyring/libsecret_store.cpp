#include "app/platform/keyring/libsecret_store.hpp"

#include <optional>
#include <string>
#include <utility>

// The calls by object path, which libsecret marks as open to change; they have kept their form since they came.
#define SECRET_API_SUBJECT_TO_CHANGE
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

// The items stored under one account, by their object paths on the bus, as a search that neither unlocks nor
// loads secrets finds them: the attributes of a locked keyring's items can be searched as they are. Paths rather
// than item objects, so that no per-item proxy outlives the call that made it.
struct Items {
    Items(const std::string& service, const std::string& account) {
        GError* error = nullptr;
        keyring = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        if (quillmere::failed(error) || keyring == nullptr) {
            failed = true;
            return;
        }
        GHashTable* attributes =
            secret_attributes_build(schema(), "service", service.c_str(), "account", account.c_str(), nullptr);
        const gboolean searched =
            secret_service_search_for_dbus_paths_sync(keyring, schema(), attributes, nullptr, &unlocked, &locked, &error);
        g_hash_table_unref(attributes);
        failed = quillmere::failed(error) || !searched;
    }
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;
    ~Items() {
        g_strfreev(unlocked);
        g_strfreev(locked);
        if (keyring != nullptr) g_object_unref(keyring);
    }

    bool any() const { return !failed && (first(unlocked) != nullptr || first(locked) != nullptr); }
    static const gchar* first(gchar** paths) { return paths != nullptr ? paths[0] : nullptr; }

    SecretService* keyring = nullptr;
    gchar** unlocked = nullptr;
    gchar** locked = nullptr;
    bool failed = false;
};

// The attribute `name` of the item at `path`, read as a property over the keyring's own connection: no item
// object is made, so nothing of one is left behind on a thread that runs no main loop.
std::optional<std::string> itemAttribute(SecretService* keyring, const gchar* path, const char* name) {
    GError* error = nullptr;
    GDBusProxy* proxy = G_DBUS_PROXY(keyring);
    GVariant* reply = g_dbus_connection_call_sync(
        g_dbus_proxy_get_connection(proxy), g_dbus_proxy_get_name(proxy), path, "org.freedesktop.DBus.Properties",
        "Get", g_variant_new("(ss)", "org.freedesktop.Secret.Item", "Attributes"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (failed(error) || reply == nullptr) return std::nullopt;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    std::optional<std::string> found;
    const gchar* text = nullptr;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE("a{ss}")) && g_variant_lookup(value, name, "&s", &text)) {
        found = text;
    }
    g_variant_unref(value);
    g_variant_unref(reply);
    return found;
}

struct Unlocked {
    gint count = 0;
    bool failed = false;
};

// Asks the keyring to unlock the item at `path`, which may prompt the user, and waits for the answer. The wait
// runs a main context of its own until the prompt's traces are freed too, which the library's blocking call
// leaves behind in a context nobody runs again.
Unlocked unlock(SecretService* keyring, const gchar* path) {
    struct Waiting {
        bool done = false;
        Unlocked result;
    } waiting;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    const gchar* paths[] = {path, nullptr};
    secret_service_unlock_dbus_paths(
        keyring, paths, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* waiting = static_cast<Waiting*>(data);
            GError* error = nullptr;
            waiting->result.count =
                secret_service_unlock_dbus_paths_finish(SECRET_SERVICE(source), result, nullptr, &error);
            waiting->result.failed = failed(error);
            waiting->done = true;
        },
        &waiting);
    while (!waiting.done) g_main_context_iteration(context, TRUE);
    while (g_main_context_pending(context)) g_main_context_iteration(context, FALSE);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return waiting.result;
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

bool LibsecretStore::has(const std::string& account) const { return Items(service_, account).any(); }

std::optional<std::vector<std::string>> LibsecretStore::accounts() const {
    GError* error = nullptr;
    SecretService* keyring = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (failed(error) || keyring == nullptr) return std::nullopt;
    // By the schema's name and this application's attribute only: other programs' items are never seen. Neither
    // unlocking nor loading secrets: the attributes of a locked keyring's items can be read as they are. Paths
    // rather than item objects, as for one account.
    GHashTable* attributes = secret_attributes_build(schema(), "service", service_.c_str(), nullptr);
    gchar** unlocked = nullptr;
    gchar** locked = nullptr;
    const gboolean searched =
        secret_service_search_for_dbus_paths_sync(keyring, schema(), attributes, nullptr, &unlocked, &locked, &error);
    g_hash_table_unref(attributes);
    std::optional<std::vector<std::string>> found;
    if (!failed(error) && searched) {
        found.emplace();
        for (gchar** paths : {unlocked, locked}) {
            for (gchar** path = paths; path != nullptr && *path != nullptr; ++path) {
                // An item whose account can't be read is left out, so nothing is done to it.
                if (auto account = itemAttribute(keyring, *path, "account")) found->push_back(std::move(*account));
            }
        }
    }
    g_strfreev(unlocked);
    g_strfreev(locked);
    g_object_unref(keyring);
    return found;
}

SecretRead LibsecretStore::lookup(const std::string& account, bool mayUnlock) const {
    const Items items(service_, account);
    if (items.failed) return {SecretRead::Kind::failed, {}};
    const gchar* path = Items::first(items.unlocked);
    if (path == nullptr) {
        path = Items::first(items.locked);
        if (path == nullptr) return {SecretRead::Kind::none, {}};
        if (!mayUnlock) return {SecretRead::Kind::locked, {}};
        const Unlocked unlocked = unlock(items.keyring, path);
        if (unlocked.failed) return {SecretRead::Kind::failed, {}};
        // Nothing unlocked without an error: the user dismissed the prompt.
        if (unlocked.count == 0) return {SecretRead::Kind::locked, {}};
    }
    GError* error = nullptr;
    SecretValue* value = secret_service_get_secret_for_dbus_path_sync(items.keyring, path, nullptr, &error);
    if (failed(error) || value == nullptr) {
        if (value != nullptr) secret_value_unref(value);
        return {SecretRead::Kind::failed, {}};
    }
    const gchar* text = secret_value_get_text(value);
    SecretRead read = text != nullptr ? SecretRead{SecretRead::Kind::found, text} : SecretRead{SecretRead::Kind::failed, {}};
    // Wipes libsecret's copy of the secret as it frees it.
    secret_value_unref(value);
    return read;
}

}  // namespace quillmere
