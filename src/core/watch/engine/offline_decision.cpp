#include "core/watch/engine/offline_decision.hpp"

#include <variant>

#include "core/fetch/http/http_url.hpp"
#include "core/fetch/polite/polite_fetcher.hpp"

namespace quillmere {

bool failedForWantOfNetwork(const FetchOutcome& outcome) {
    const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value);
    // The fetcher words both an absent and a lost network this way, and nothing else.
    return failed != nullptr &&
           failed->message == PoliteFetcher::describe(TransportError{TransportErrorKind::offline, 0});
}

bool failedInTransport(const FetchOutcome& outcome) {
    const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value);
    if (failed == nullptr) return false;
    // Every other message the fetcher gives means a request went out and no answer came back.
    const std::string& message = failed->message;
    return !message.starts_with("HTTP ") &&
           message != PoliteFetcher::describe(TransportError{TransportErrorKind::tooLarge, 0}) &&
           message != PoliteFetcher::describe(TransportError{TransportErrorKind::invalidURL, 0});
}

void PassFailures::add(const std::string& url, const FetchOutcome& outcome) {
    const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value);
    if (failed == nullptr || !messages_.emplace(url, failed->message).second) return;
    if (!failedInTransport(outcome)) return;
    ++inTransport_;
    const auto origin = httpOrigin(url);
    transportHosts_.insert(origin ? origin->host : url);
    wantOfNetwork_ = wantOfNetwork_ || failedForWantOfNetwork(outcome);
}

bool passIsOffline(bool wasOffline, int fetched, const PassFailures& failures) {
    if (fetched == 0) return wasOffline;
    if (failures.inTransport() != fetched) return false;
    return wasOffline || failures.anyWantOfNetwork() || failures.transportHosts() >= 2;
}

}  // namespace quillmere
