#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "app/model/store_slot.hpp"
#include "core/watch/state/saved.hpp"

namespace quillmere {

// The writes of the saved-state file, one at a time. Each write makes its record only once it holds the file, so
// what reaches the disk is what the engine held at that moment, never an older reading over a newer one; and once
// the last write (at quit) has taken the file, no later write puts anything over it.
//
// Shared with the jobs that write; every member may be called from any thread.
class StateWriter {
public:
    // Makes the record to write; called with the file held.
    using Record = std::function<Saved()>;

    explicit StateWriter(std::shared_ptr<StoreSlot> store) : store_(std::move(store)) {}

    // Writes what `record` makes, after the write under way if any; a failed write leaves a line in the model's
    // log (the store keeps it for the banner). Writes nothing once the last write has taken the file. What
    // `record` throws goes to the caller.
    void write(const Record& record);
    // The last write: waits until `until` for a write under way, then writes what `record` makes and lets no
    // later write through. Whether what it made reached the disk: not when the write under way still held the file
    // at `until`, nor when the store could not write it (a full disk, a read-only folder: said in the log).
    bool writeLast(const Record& record, std::chrono::steady_clock::time_point until);

private:
    // Whether the record reached the disk; a failure is logged.
    bool writeHeld(const Record& record, const char* when);

    const std::shared_ptr<StoreSlot> store_;
    std::timed_mutex writing_;
    // Set by the last write, under `writing_`.
    bool closed_ = false;
};

}  // namespace quillmere
