#include "core/fetch/http/network_presence.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <memory>

namespace quillmere {

namespace {

struct AddressListFree {
    void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

bool isUsable(const ifaddrs& entry) {
    if (entry.ifa_addr == nullptr) return false;
    const unsigned int flags = entry.ifa_flags;
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0) return false;
    if (entry.ifa_addr->sa_family == AF_INET) return true;
    if (entry.ifa_addr->sa_family == AF_INET6) {
        const auto* address = reinterpret_cast<const sockaddr_in6*>(entry.ifa_addr);
        return !IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&address->sin6_addr);
    }
    return false;
}

}  // namespace

bool hasUsableNetwork() {
    ifaddrs* raw = nullptr;
    // When the interfaces cannot be listed, do not claim to be offline.
    if (getifaddrs(&raw) != 0) return true;
    const std::unique_ptr<ifaddrs, AddressListFree> list(raw);
    for (const ifaddrs* entry = raw; entry != nullptr; entry = entry->ifa_next) {
        if (isUsable(*entry)) return true;
    }
    return false;
}

}  // namespace quillmere
