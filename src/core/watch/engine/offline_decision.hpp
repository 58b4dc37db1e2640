#pragma once

#include "core/fetch/polite/fetch_outcome.hpp"

namespace quillmere {

// Whether a fetch failed for want of a network: the machine had none, or lost it during the request. Any HTTP
// answer, whatever its status, shows the network works; so do a time-out, a host that cannot be found and the
// like, which concern one source.
bool failedForWantOfNetwork(const FetchOutcome& outcome);

// Whether a pass finds the machine offline, from how many sources got an outcome and how many of those failed
// for want of a network: with no outcome at all, what was known before; otherwise only when every one did.
//   passIsOffline(false, 0, 0) -> false       passIsOffline(true, 0, 0) -> true
//   passIsOffline(false, 3, 3) -> true        passIsOffline(true, 3, 2) -> false
bool passIsOffline(bool wasOffline, int fetched, int failedForWantOfNetwork);

}  // namespace quillmere
