#pragma once

// What a test needs to build the application model on its own: temporary folders for the settings, the
// saved-state file and the catalogue editions, a client answering from the test's function, a clock and wake
// timers moved by hand, and a sleep watch moved by hand.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QTemporaryDir>

#include "app/model/app_model.hpp"
#include "app/platform/keyring/memory_secret_store.hpp"
#include "support/no_certificates.hpp"

namespace quillmere::testing {

// Answers every request with `answer` (a server error, so that sources fail while the machine stays online, unless
// changed), counts the requests, and while held keeps every request waiting until it is let go (or only those
// `holdOnly` picks, until stopped). Once stopped, waiting and later requests fail as cancelled. Requests come from
// pool threads.
class HeldClient final : public HTTPClient {
public:
    HTTPResult get(const std::string& url, const HTTPHeaders&) override {
        std::function<HTTPResult(const std::string&)> answer;
        {
            std::unique_lock guard(lock_);
            ++requests_;
            const bool picked = holdOnly_ && holdOnly_(url);
            if (picked) ++waiting_;
            released_.wait(guard, [&] { return stopped_ || (!held_ && !picked); });
            if (picked) --waiting_;
            if (stopped_) return Failure{TransportError{TransportErrorKind::cancelled, 42}};
            answer = answer_;
        }
        return answer(url);
    }

    void stopAll() override {
        {
            const std::lock_guard guard(lock_);
            stopped_ = true;
        }
        released_.notify_all();
    }
    // Requests to addresses `which` picks wait until the client is stopped.
    void holdOnly(std::function<bool(const std::string&)> which) {
        const std::lock_guard guard(lock_);
        holdOnly_ = std::move(which);
    }
    // Requests `holdOnly` keeps waiting right now.
    int waiting() const {
        const std::lock_guard guard(lock_);
        return waiting_;
    }

    void answer(std::function<HTTPResult(const std::string&)> answer) {
        const std::lock_guard guard(lock_);
        answer_ = std::move(answer);
    }
    void hold() {
        const std::lock_guard guard(lock_);
        held_ = true;
    }
    void release() {
        {
            const std::lock_guard guard(lock_);
            held_ = false;
        }
        released_.notify_all();
    }
    int requests() const {
        const std::lock_guard guard(lock_);
        return requests_;
    }

private:
    mutable std::mutex lock_;
    std::condition_variable released_;
    bool held_ = false;
    bool stopped_ = false;
    std::function<bool(const std::string&)> holdOnly_;
    int waiting_ = 0;
    int requests_ = 0;
    std::function<HTTPResult(const std::string&)> answer_ = [](const std::string&) {
        return HTTPResult(HTTPResponse(503, {}, {}));
    };
};

// A clock the test sets, and wake timers that run only when the test says so.
struct HandClock {
    std::shared_ptr<std::atomic<Date>> now = std::make_shared<std::atomic<Date>>(Date{});

    struct Waiting {
        std::chrono::milliseconds wait;
        std::function<void()> job;
    };
    std::shared_ptr<std::vector<Waiting>> waiting = std::make_shared<std::vector<Waiting>>();
    // The repeating jobs, each while its context lives.
    struct Repeating {
        QPointer<QObject> context;
        std::function<void()> job;
    };
    std::shared_ptr<std::vector<Repeating>> repeating = std::make_shared<std::vector<Repeating>>();

    void set(Date moment) const { now->store(moment); }
    void advance(std::chrono::milliseconds by) const { now->store(movedBy(now->load(), by)); }

    WakeTiming timing() const {
        return WakeTiming{
            [now = now] { return now->load(); },
            [waiting = waiting](std::chrono::milliseconds wait, QObject*, std::function<void()> job) {
                waiting->push_back({wait, std::move(job)});
            },
            [repeating = repeating](std::chrono::milliseconds, QObject* context, std::function<void()> job) {
                repeating->push_back({QPointer<QObject>(context), std::move(job)});
            },
        };
    }

    // Runs each repeating job whose context lives once, the clock left where it is: the moment they next come.
    void runRepeating() const {
        for (const Repeating& each : *repeating)
            if (each.context) each.job();
    }

    // Runs the first waiting timer job, after moving the clock on by its wait; false when none waits.
    bool runNextTimer() const {
        if (waiting->empty()) return false;
        Waiting next = std::move(waiting->front());
        waiting->erase(waiting->begin());
        advance(next.wait);
        next.job();
        return true;
    }
};

// The folders of one model, removed with the fixture.
class ModelFolders {
public:
    QString settingsFile() const { return folder_.filePath(QStringLiteral("settings.conf")); }
    std::filesystem::path stateFile() const {
        return std::filesystem::path(folder_.path().toStdString()) / "Quillmere" / "quillmere.json";
    }

private:
    QTemporaryDir folder_;
};

// A model's setup over those folders, the client and the clock, with a sleep watch the test moves through
// `sleepWatch` once the model has started.
struct ModelParts {
    ModelFolders folders;
    std::shared_ptr<HeldClient> client = std::make_shared<HeldClient>();
    HandClock clock;
    ManualSleepWatch* sleepWatch = nullptr;
    // The saved-state file's slot, when the test puts a slow or failing disk in the plain file's place.
    std::shared_ptr<StoreSlot> store;

    AppModelSetup setup(Options options = {}) {
        AppModelSetup setup;
        setup.options = std::move(options);
        setup.settingsFile = folders.settingsFile();
        setup.stateFile = folders.stateFile();
        setup.store = store;
        setup.liveClient = [client = client] { return client; };
        setup.certificates = std::make_shared<NoCertificates>();
        setup.secrets = std::make_shared<MemorySecretStore>();
        setup.notificationBus = QDBusConnection(QStringLiteral("no-bus"));
        setup.sleepWatch = [this] {
            auto watch = std::make_unique<ManualSleepWatch>();
            sleepWatch = watch.get();
            return watch;
        };
        setup.timing = clock.timing();
        return setup;
    }
};

}  // namespace quillmere::testing
