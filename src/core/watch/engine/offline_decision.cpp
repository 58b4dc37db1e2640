#include "core/watch/engine/offline_decision.hpp"

#include <variant>

#include "core/fetch/polite/polite_fetcher.hpp"

namespace quillmere {

bool failedForWantOfNetwork(const FetchOutcome& outcome) {
    const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value);
    // The fetcher words both an absent and a lost network this way, and nothing else.
    return failed != nullptr &&
           failed->message == PoliteFetcher::describe(TransportError{TransportErrorKind::offline, 0});
}

bool passIsOffline(bool wasOffline, int fetched, int failedForWantOfNetwork) {
    if (fetched == 0) return wasOffline;
    return failedForWantOfNetwork == fetched;
}

}  // namespace quillmere
