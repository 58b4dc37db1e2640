#include "core/fetch/connectors/stripe_check.hpp"

namespace quillmere::StripeCheck {

std::string url(std::string_view apiBase) { return std::string(apiBase) + "/v1/balance"; }

HTTPHeaders headers(std::string_view key) { return {{"Authorization", "Bearer " + std::string(key)}}; }

Outcome outcome(std::optional<int> status, bool offline) {
    if (!status) return offline ? Outcome::noAnswer : Outcome::failed;
    if (*status >= 200 && *status <= 299) return Outcome::ok;
    if (*status == 401 || *status == 403) return Outcome::keyProblem;
    if (*status == 429 || *status >= 500) return Outcome::failed;
    return Outcome::unconfirmed;
}

Outcome outcome(const HTTPResult& answer) {
    if (answer && answer->redirectedBy) return Outcome::unconfirmed;
    if (answer) return outcome(answer->status, false);
    const auto kind = answer.error().kind;
    return outcome(std::nullopt, kind == TransportErrorKind::offline || kind == TransportErrorKind::connectionLost);
}

std::optional<int> apiStatus(const HTTPResult& answer) {
    if (!answer) return std::nullopt;
    return answer->redirectedBy.value_or(answer->status);
}

}  // namespace quillmere::StripeCheck
