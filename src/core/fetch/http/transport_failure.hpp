#pragma once

#include "core/fetch/http/transport_error.hpp"

namespace quillmere {

// The failure kind of a transfer library (libcurl) error code. Name look-ups, connections and transfers that fail
// while the machine has no usable network are the machine being offline, not the far side's fault.
TransportError transportFailure(int curlCode, bool networkUsable);

}  // namespace quillmere
