#pragma once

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

}  // namespace quillmere
