#pragma once

namespace quillmere {

// Whether the machine has a network it could reach anything through: an interface other than loopback that is
// up and running with an IPv4 address or an IPv6 address beyond link-local.
bool hasUsableNetwork();

}  // namespace quillmere
