#pragma once

#include <chrono>
#include <functional>

namespace quillmere::testing {

// Runs the main thread's event loop until `done` holds or `limit` has passed; answers `done` at the end.
// Tests wait for queued hand-offs with this instead of sleeping.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

// Runs the event loop for a while, so that anything queued (or wrongly queued) has had its chance to run.
void spinFor(std::chrono::milliseconds period);

}  // namespace quillmere::testing
