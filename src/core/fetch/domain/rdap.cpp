#include "core/fetch/domain/rdap.hpp"

#include <algorithm>

#include "core/fetch/text/dates.hpp"
#include "core/model/coding/json.hpp"
#include "core/model/text/unicode.hpp"

namespace quillmere::RDAP {

namespace {

using json::Json;

// The member under `key` when it is of the wanted kind, else null.
const Json* member(const Json& object, const char* key, bool (Json::*isKind)() const noexcept) {
    const auto found = object.find(key);
    return found != object.end() && ((*found).*isKind)() ? &*found : nullptr;
}

bool hasRole(const Json& entity, std::string_view role) {
    const Json* roles = member(entity, "roles", &Json::is_array);
    return roles != nullptr && std::ranges::any_of(*roles, [role](const Json& value) { return value.is_string() && value.get_ref<const std::string&>() == role; });
}

// The value of the vCard's first "fn" property, when it is a text that is not empty. A property has four members
// (name, parameters, type, value), so ["fn"] or ["fn", {}, "text"] carries no value.
std::optional<std::string> formattedName(const Json& entity) {
    const Json* vcard = member(entity, "vcardArray", &Json::is_array);
    if (vcard == nullptr || vcard->empty() || !vcard->back().is_array()) return std::nullopt;
    for (const auto& property : vcard->back()) {
        if (!property.is_array() || property.empty() || !property.front().is_string() ||
            property.front().get_ref<const std::string&>() != "fn") {
            continue;
        }
        if (property.size() < 4 || !property.back().is_string()) return std::nullopt;
        const auto& name = property.back().get_ref<const std::string&>();
        if (text::trimWhitespace(name).empty()) return std::nullopt;
        return name;
    }
    return std::nullopt;
}

// The registrar entity's name: its formatted name, else its handle (a registry may send the registrar's id alone).
std::optional<std::string> registrarName(const Json& entity) {
    if (auto name = formattedName(entity)) return name;
    const Json* handle = member(entity, "handle", &Json::is_string);
    if (handle == nullptr || text::trimWhitespace(handle->get_ref<const std::string&>()).empty()) return std::nullopt;
    return handle->get<std::string>();
}

std::optional<std::string> registrar(const Json& record) {
    const Json* entities = member(record, "entities", &Json::is_array);
    if (entities == nullptr) return std::nullopt;
    for (const auto& entity : *entities) {
        if (entity.is_object() && hasRole(entity, "registrar")) return registrarName(entity);
    }
    return std::nullopt;
}

std::optional<Date> expiry(const Json& record) {
    const Json* events = member(record, "events", &Json::is_array);
    if (events == nullptr) return std::nullopt;
    for (const auto& event : *events) {
        if (!event.is_object()) continue;
        const Json* action = member(event, "eventAction", &Json::is_string);
        if (action == nullptr || action->get_ref<const std::string&>() != "expiration") continue;
        const Json* date = member(event, "eventDate", &Json::is_string);
        return date != nullptr ? Dates::parse(date->get_ref<const std::string&>()) : std::nullopt;
    }
    return std::nullopt;
}

// Whether the object is a domain's record: every RDAP object names its class, and a domain's is "domain". An
// error object ({"errorCode":404,"title":"Not Found"}), an empty object or the record of another class
// answered in its place says nothing of the registration.
bool isDomain(const Json& record) {
    const Json* objectClass = member(record, "objectClassName", &Json::is_string);
    return objectClass != nullptr && objectClass->get_ref<const std::string&>() == "domain";
}

}  // namespace

std::optional<RegistrationRecord> registration(std::string_view body) {
    const auto parsed = json::parse(body);
    if (!parsed || !parsed->is_object() || !isDomain(*parsed)) return std::nullopt;
    return RegistrationRecord{registrar(*parsed), expiry(*parsed)};
}

}  // namespace quillmere::RDAP
