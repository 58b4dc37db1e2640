/*
 * Turns the HTTP client's outcome for an endpoint request into an EndpointCheck, which holds a
 * history entry and a problem text. saysNothing selects the transport failures that keep the
 * problem text but add no entry.
 */
#include "core/watch/checks/endpoint_check.hpp"

#include "core/fetch/polite/polite_fetcher.hpp"

namespace quillmere {
namespace {

// No network, or a check this program stopped because it is quitting: nothing to say about the endpoint.
bool saysNothing(const TransportError& error) {
    return error.kind == TransportErrorKind::offline || error.kind == TransportErrorKind::connectionLost ||
           error.kind == TransportErrorKind::cancelled;
}

}  // namespace

EndpointCheck refusedEndpoint(Date now) {
    return {CheckResult{now, false, std::nullopt, 0, std::nullopt, std::nullopt}, std::string(notAnHTTPAddress)};
}

EndpointCheck endpointCheck(const HTTPResult& outcome, Date now, std::chrono::nanoseconds elapsed) {
    // duration_cast truncates, so 1.9 ms is recorded as 1.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    if (outcome.ok()) {
        const int status = outcome->status;
        // Example: 302 passes and 404 fails; both keep their status.
        return {CheckResult{now, status < 400, status, milliseconds, std::nullopt, std::nullopt}, ""};
    }
    const std::string problem = PoliteFetcher::describe(outcome.error());
    // When the failure is offline, a lost connection or a cancel, the problem text is still
    // returned.
    if (saysNothing(outcome.error())) return {std::nullopt, problem};
    return {CheckResult{now, false, std::nullopt, milliseconds, std::nullopt, std::nullopt}, problem};
}

}  // namespace quillmere
