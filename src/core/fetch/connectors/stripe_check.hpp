#pragma once

// The pure half of the payment-API key check: with an app's restricted key, the connection asks the
// provider's API for the account balance, which shows both whether the key is still accepted and whether
// the API answers for the app right now. Only an answer of 2xx confirms the key. A `failed` or `ok` outcome is
// recorded as a check of the provider under `serviceCheckKey(app name, ServiceRef::vendor("stripe"))`; the
// others record nothing.

#include <optional>
#include <string>
#include <string_view>

#include "core/fetch/http/http_client.hpp"

namespace quillmere::StripeCheck {

// The provider's API base address, a setting.
inline constexpr std::string_view defaultAPIBase = "https://api.stripe.com";

enum class Outcome {
    // The API answered with the balance: the key is accepted and the API works for the app.
    ok,
    // No answer for a reason other than being offline, or a server-side or rate-limit status.
    failed,
    // The key was refused.
    keyProblem,
    // The machine is offline: nothing is known.
    noAnswer,
    // The API answered with a status that neither confirms nor refuses the key (a redirect, 402, 404, ...):
    // the key couldn't be confirmed.
    unconfirmed,
};

// The balance endpoint: "<apiBase>/v1/balance".
std::string url(std::string_view apiBase = defaultAPIBase);

// Exactly one header: "Authorization" "Bearer <key>".
HTTPHeaders headers(std::string_view key);

// The outcome of an answer's status, or of no answer (`status` absent) while the machine was `offline` or not;
// `offline` counts only without a status:
//   200 to 299 ok; 401 and 403 keyProblem; 429 and 500 or more failed; every other status unconfirmed;
//   no status: noAnswer when offline, else failed.
Outcome outcome(std::optional<int> status, bool offline);

// The outcome of one request through the HTTP seam: its status, or for no answer whether the machine was
// offline or lost its network during the request. An answer reached through a redirect is not the API's own,
// whatever its status: unconfirmed.
Outcome outcome(const HTTPResult& answer);

// The status the API itself answered with: the first redirect's when the answer was reached through one; none
// without an answer.
std::optional<int> apiStatus(const HTTPResult& answer);

}  // namespace quillmere::StripeCheck
