#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/fetch/http/http_client.hpp"
#include "core/model/date.hpp"
#include "core/watch/state/check_result.hpp"

namespace quillmere {

// What one check of an app's own endpoint came to.
struct EndpointCheck {
    // The result to add to the endpoint's history; none when the machine was offline, which says nothing about
    // the endpoint.
    std::optional<CheckResult> result;
    // Why no answer came, in a few lower-case words ("timed out", "host not found", "offline", or
    // `notAnHTTPAddress`); empty when the endpoint answered.
    std::string problem;

    friend bool operator==(const EndpointCheck&, const EndpointCheck&) = default;
};

// The problem of an endpoint that is not sent because it is not an http or https address with a host.
inline constexpr std::string_view notAnHTTPAddress = "not an http or https address";

// An endpoint that cannot be sent fails at `now`, without status, in no time.
EndpointCheck refusedEndpoint(Date now);

// The check made of the client's outcome of a HEAD request sent at `now` that took `elapsed` (whole milliseconds
// recorded, the fraction dropped). An answer passes exactly when its status is below 400 and keeps its status.
// A transport failure fails without status, except that an offline machine, a lost connection and a check stopped
// because the program is quitting record nothing.
EndpointCheck endpointCheck(const HTTPResult& outcome, Date now, std::chrono::nanoseconds elapsed);

}  // namespace quillmere
