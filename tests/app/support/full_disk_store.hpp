#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "app/model/store_slot.hpp"

namespace quillmere::testing {

// The saved-state file on a disk that fills up when the test says: from then on every save fails as the store
// fails on a full disk, returning its error with nothing written. Saves come from the executor's threads.
class FullDiskStore final : public StoreSlot {
public:
    explicit FullDiskStore(std::filesystem::path file) : StoreSlot(std::move(file)) {}

    std::optional<StoreError> save(Saved saved) override {
        if (!full_.load()) return StoreSlot::save(std::move(saved));
        const auto code = std::make_error_code(std::errc::no_space_on_device);
        StoreError failure{code, "The saved state at " + file()->string() + " could not be written (" +
                                     code.message() + ")."};
        noteFailure(failure.message);
        return failure;
    }

    void fill() { full_ = true; }

private:
    std::atomic<bool> full_{false};
};

}  // namespace quillmere::testing
