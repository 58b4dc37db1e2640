#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>

#include "app/model/store_slot.hpp"

namespace quillmere::testing {

// The saved-state file on a disk the test slows down: while loads or saves are held they wait (on the executor's
// threads) until let go, or at most `longest`, so that code which wrongly waits for them on the main thread
// fails its test instead of hanging it. Counts the calls that are waiting and those that ended.
class HeldStore final : public StoreSlot {
public:
    explicit HeldStore(std::filesystem::path file) : StoreSlot(std::move(file)) {}

    Saved load(Date now) override {
        wait(loadsHeld_, loadsWaiting_);
        Saved saved = StoreSlot::load(now);
        ended(loadsEnded_);
        return saved;
    }

    std::optional<StoreError> save(Saved saved) override {
        wait(savesHeld_, savesWaiting_);
        auto failure = StoreSlot::save(std::move(saved));
        ended(savesEnded_);
        return failure;
    }

    void holdLoads() { set(loadsHeld_, true); }
    void holdSaves() { set(savesHeld_, true); }
    void release() {
        set(loadsHeld_, false);
        set(savesHeld_, false);
    }

    int loadsWaiting() const { return read(loadsWaiting_); }
    int loadsEnded() const { return read(loadsEnded_); }
    int savesWaiting() const { return read(savesWaiting_); }
    int savesEnded() const { return read(savesEnded_); }

private:
    void wait(const bool& held, int& waiting) {
        std::unique_lock guard(lock_);
        ++waiting;
        released_.wait_for(guard, longest, [&] { return !held; });
        --waiting;
    }
    void ended(int& count) {
        const std::lock_guard guard(lock_);
        ++count;
    }
    void set(bool& flag, bool value) {
        {
            const std::lock_guard guard(lock_);
            flag = value;
        }
        released_.notify_all();
    }
    int read(const int& count) const {
        const std::lock_guard guard(lock_);
        return count;
    }

    static constexpr std::chrono::seconds longest{15};

    mutable std::mutex lock_;
    std::condition_variable released_;
    bool loadsHeld_ = false;
    bool savesHeld_ = false;
    int loadsWaiting_ = 0;
    int loadsEnded_ = 0;
    int savesWaiting_ = 0;
    int savesEnded_ = 0;
};

}  // namespace quillmere::testing
