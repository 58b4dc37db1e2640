/*
 * A process-wide atomic count of live `Hold`s tells whether let-go work still runs. `endIfRunning`
 * ends the process at once while any hold remains.
 */
#include "app/platform/work_let_go.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/platform/logging.hpp"

namespace quillmere {
namespace {

std::atomic<int> holds{0};

}  // namespace

WorkLetGo::Hold::Hold() { holds.fetch_add(1); }

WorkLetGo::Hold::~Hold() { release(); }

void WorkLetGo::Hold::release() {
    // The exchange lets the count drop only once per hold, whether by `release` or the destructor.
    if (std::exchange(held_, false)) holds.fetch_sub(1);
}

// The moved-from hold is cleared, so only one destructor decrements.
WorkLetGo::Hold::Hold(Hold&& other) noexcept : held_(std::exchange(other.held_, false)) {}

bool WorkLetGo::running() { return holds.load() > 0; }

void WorkLetGo::endIfRunning(int status) {
    if (!running()) return;
    qCWarning(quillmerePlatform) << "work let go of at the end still runs: the process ends here, leaving alone what "
                                    "that work uses";
    std::fflush(nullptr);
    // `_Exit` runs no atexit handlers or static destructors and need not flush streams, so stdio
    // is flushed just before.
    std::_Exit(status);
}

}  // namespace quillmere
