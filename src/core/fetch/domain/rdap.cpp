#include "core/fetch/domain/rdap.hpp"

#include <algorithm>

#include "core/fetch/text/dates.hpp"
#include "core/model/coding/json.hpp"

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

// The last element of the vCard's property list whose name is "fn", when it is text.
std::optional<std::string> formattedName(const Json& entity) {
    const Json* vcard = member(entity, "vcardArray", &Json::is_array);
    if (vcard == nullptr || vcard->empty() || !vcard->back().is_array()) return std::nullopt;
    for (const auto& property : vcard->back()) {
        if (!property.is_array() || property.empty() || !property.front().is_string() ||
            property.front().get_ref<const std::string&>() != "fn") {
            continue;
        }
        if (!property.back().is_string()) return std::nullopt;
        return property.back().get<std::string>();
    }
    return std::nullopt;
}

std::optional<std::string> registrar(const Json& record) {
    const Json* entities = member(record, "entities", &Json::is_array);
    if (entities == nullptr) return std::nullopt;
    for (const auto& entity : *entities) {
        if (entity.is_object() && hasRole(entity, "registrar")) return formattedName(entity);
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

}  // namespace

std::optional<RegistrationRecord> registration(std::string_view body) {
    const auto parsed = json::parse(body);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return RegistrationRecord{registrar(*parsed), expiry(*parsed)};
}

}  // namespace quillmere::RDAP
