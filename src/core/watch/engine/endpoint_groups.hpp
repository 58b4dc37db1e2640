#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// The apps' endpoints grouped by the host they are sent to, groups in the order their hosts first appear and
// endpoints in app order within a group (an endpoint two apps list appears twice). A pass checks a group's
// endpoints one after another and different groups side by side, so no server is asked twice at once. Text that
// is no http or https address is grouped under no host.
//   {A: [https://a.example/x, https://b.example/], B: [https://A.example/y]}
//     -> [[https://a.example/x, https://A.example/y], [https://b.example/]]
std::vector<std::vector<std::string>> endpointsByHost(const std::vector<WatchedApp>& apps);

// Calls `work` with each index below `count`, at most `most` calls at once (at least one), each index taken in
// order by the next free worker: the calling thread and helper threads. Returns when every call has returned.
// When a helper thread cannot be started the others take its share.
void sideBySide(std::size_t count, std::size_t most, const std::function<void(std::size_t)>& work);

}  // namespace quillmere
