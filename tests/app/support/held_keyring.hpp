#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QThread>

#include "app/platform/keyring/secret_store.hpp"

namespace quillmere::testing {

// A keyring whose saves and removals wait, while held, until the test lets them go (or at most `longest`, so that
// code which wrongly waits for them on the main thread fails its test instead of hanging it), as a keyring does
// while its unlock prompt is open; `holdSaves` holds the saves alone. `refusing` makes it take nothing. Notes a
// save or removal asked on the main thread.
class HeldKeyring final : public SecretStore {
public:
    bool save(const std::string& account, const std::string& secret) override {
        if (!waitAndNote(true)) return false;
        const std::lock_guard guard(lock_);
        if (refusing) return false;
        secrets_[account] = secret;
        return true;
    }
    bool remove(const std::string& account) override {
        if (!waitAndNote(false)) return false;
        const std::lock_guard guard(lock_);
        if (refusing) return false;
        secrets_.erase(account);
        return true;
    }
    bool has(const std::string& account) const override {
        const std::lock_guard guard(lock_);
        return secrets_.contains(account);
    }
    std::optional<std::vector<std::string>> accounts() const override {
        const std::lock_guard guard(lock_);
        std::vector<std::string> found;
        for (const auto& [account, secret] : secrets_) found.push_back(account);
        return found;
    }

    void hold() {
        const std::lock_guard guard(lock_);
        held_ = true;
        savesOnly_ = false;
    }
    void holdSaves() {
        const std::lock_guard guard(lock_);
        held_ = true;
        savesOnly_ = true;
    }
    void release() {
        {
            const std::lock_guard guard(lock_);
            held_ = false;
        }
        released_.notify_all();
    }
    // Saves and removals waiting now, and those asked in all.
    int waiting() const {
        const std::lock_guard guard(lock_);
        return waiting_;
    }
    int asked() const {
        const std::lock_guard guard(lock_);
        return asked_;
    }
    std::map<std::string, std::string> secrets() const {
        const std::lock_guard guard(lock_);
        return secrets_;
    }

    std::atomic<bool> refusing = false;
    std::atomic<bool> askedOnMainThread = false;

protected:
    SecretRead lookup(const std::string& account, bool) const override {
        const std::lock_guard guard(lock_);
        const auto found = secrets_.find(account);
        if (found == secrets_.end()) return {SecretRead::Kind::none, {}};
        return {SecretRead::Kind::found, found->second};
    }

private:
    // false when it was held for `longest` and gave up.
    bool waitAndNote(bool saving) {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) askedOnMainThread = true;
        std::unique_lock guard(lock_);
        ++asked_;
        ++waiting_;
        const bool let = released_.wait_for(guard, longest, [&] { return !held_ || (savesOnly_ && !saving); });
        --waiting_;
        return let;
    }

    static constexpr std::chrono::seconds longest{3};

    mutable std::mutex lock_;
    std::condition_variable released_;
    bool held_ = false;
    bool savesOnly_ = false;
    int waiting_ = 0;
    int asked_ = 0;
    std::map<std::string, std::string> secrets_;
};

}  // namespace quillmere::testing
