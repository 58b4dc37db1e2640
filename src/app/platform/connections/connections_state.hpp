#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/model/date.hpp"
#include "core/model/stack/side_signal.hpp"

namespace quillmere {

// What the connections know besides the secrets themselves, which stay in the keyring. App ids key everything
// but `signals`, which is keyed by the app's name as side signals are everywhere.
struct ConnectionsState {
    // A source-hosting token is stored (read back from the keyring).
    bool hasGitHub = false;
    // Apps with a stored payment-provider key, and with a stored status-page id and key.
    std::set<std::string> stripeApps;
    std::set<std::string> statuspageApps;
    // App id -> "owner/name" of its repository's origin on the source-hosting service.
    std::map<std::string, std::string> repos;
    // One sentence per failing connection, under "github" or "stripe:" + app id.
    std::map<std::string, std::string> problems;
    // The workflow-run side signals of each app's last completed read, by app name.
    std::map<std::string, std::vector<SideSignal>> signals;
    // When each connection ("gh:" + app id, "stripe:" + app id) was last tried. Not shown anywhere.
    std::map<std::string, Date> lastRead;

    // Everything but `lastRead`: what the screens see.
    bool sameForScreens(const ConnectionsState& other) const {
        return hasGitHub == other.hasGitHub && stripeApps == other.stripeApps &&
               statuspageApps == other.statuspageApps && repos == other.repos && problems == other.problems &&
               signals == other.signals;
    }
};

// How often one connection may be read.
inline constexpr std::chrono::seconds connectionReadEvery{300};

// Whether the connection `key` may be read at `now`; when it may, the attempt is stamped first, so a read that
// finds no key or fails also waits its turn.
bool due(std::map<std::string, Date>& lastRead, const std::string& key, Date now);

}  // namespace quillmere
