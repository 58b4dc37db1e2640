#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "core/model/stop_program.hpp"

namespace quillmere {

// The watch engine's one mutex, which also knows the thread holding it. A thread that asks for it again while
// holding it, which with a plain mutex would wait for ever (a callback the engine runs under its lock calling
// back into the engine, say), stops the program with a message saying so.
class EngineLock {
public:
    void lock() {
        if (holder_.load(std::memory_order_relaxed) == std::this_thread::get_id())
            stopProgram("the watch engine was called back into while it held its lock");
        mutex_.lock();
        holder_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }

    bool try_lock() {
        if (!mutex_.try_lock()) return false;
        holder_.store(std::this_thread::get_id(), std::memory_order_relaxed);
        return true;
    }

    void unlock() {
        holder_.store(std::thread::id(), std::memory_order_relaxed);
        mutex_.unlock();
    }

private:
    std::mutex mutex_;
    std::atomic<std::thread::id> holder_;
};

}  // namespace quillmere
