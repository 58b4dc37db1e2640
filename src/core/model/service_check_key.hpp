#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/service_ref.hpp"

namespace quillmere {

// What begins the key of every check of a connected service in the watch state's checks (an app's own
// endpoints are kept under the endpoint text, which never begins like this).
inline constexpr std::string_view serviceCheckPrefix = "svc|";

// The key the checks of one connected service are kept under for one app: "svc|", the watched app's name
// (not its id), "|" and the service's string form.
//   serviceCheckKey("Shop", ServiceRef::vendor("stripe")) == "svc|Shop|stripe"
std::string serviceCheckKey(std::string_view app, const ServiceRef& service);

// What a service-check key names: the app (by its name) and the service.
struct ServiceCheckKey {
    std::string app;
    ServiceRef service;

    friend bool operator==(const ServiceCheckKey&, const ServiceCheckKey&) = default;
};

// Reads a key back: the text after "svc|" is split at its last "|", because a service's string form holds none
// while an app's name may. No value for a key without the prefix, without a "|" after it, or whose service text
// does not read.
//   readServiceCheckKey("svc|a|b|stripe") == {"a|b", vendor "stripe"}
std::optional<ServiceCheckKey> readServiceCheckKey(std::string_view key);

}  // namespace quillmere
