#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/fetch/polite/fetch_outcome.hpp"

namespace quillmere {

// Whether a fetch failed for want of a network: the machine had none, or lost it during the request. Any HTTP
// answer, whatever its status, shows the network works.
bool failedForWantOfNetwork(const FetchOutcome& outcome);

// Whether a fetch failed without any answer from its server: no network, a host that cannot be found, a time-out,
// a connection or secure connection that could not be made. An HTTP answer of any status, a body over the limit
// and an address that is not one (nothing was sent) are not.
bool failedInTransport(const FetchOutcome& outcome);

// The failed fetches of one pass, by source address.
class PassFailures {
public:
    void add(const std::string& url, const FetchOutcome& outcome);

    bool contains(const std::string& url) const { return messages_.contains(url); }
    // The fetcher's message of each failure, by address.
    const std::map<std::string, std::string>& messages() const { return messages_; }
    // How many failed without an answer from their server, and on how many hosts.
    int inTransport() const { return inTransport_; }
    std::size_t transportHosts() const { return transportHosts_.size(); }
    // Whether one of them failed for want of a network.
    bool anyWantOfNetwork() const { return wantOfNetwork_; }

private:
    std::map<std::string, std::string> messages_;
    int inTransport_ = 0;
    std::set<std::string> transportHosts_;
    bool wantOfNetwork_ = false;
};

// Whether a pass finds the machine offline, from how many sources got an outcome and how they failed: with no
// outcome at all, what was known before; otherwise only when every one failed without an answer from its server,
// and then when the system had no network for one of them, when they failed on two hosts or more, or when the
// machine was already offline (nothing shows the network is back). One server that cannot be reached while the
// rest of the network works is that server's trouble, not the network's.
//   nothing fetched                              -> as before
//   "offline" everywhere                         -> offline
//   "host not found" on two hosts                -> offline
//   "timed out" on one host                      -> as before
//   one answer (any status) among them           -> online
bool passIsOffline(bool wasOffline, int fetched, const PassFailures& failures);

}  // namespace quillmere
