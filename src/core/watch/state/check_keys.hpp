#pragma once

#include <string>
#include <string_view>

#include "core/model/service_ref.hpp"

namespace quillmere {

// The key under which `WatchState::checks` keeps the results of a connected service's check for one app: "svc|",
// the app's name, "|" and the service's string form ("svc|Shop|stripe"). An app's own endpoints are kept under the
// endpoint exactly as the app lists it.
inline std::string serviceCheckKey(std::string_view appName, const ServiceRef& service) {
    return "svc|" + std::string(appName) + "|" + service.description();
}

}  // namespace quillmere
