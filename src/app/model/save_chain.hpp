#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <QObject>

#include "app/platform/engine_executor.hpp"
#include "core/watch/engine/watcher.hpp"
#include "core/watch/state/saved.hpp"
#include "core/watch/state/watched_app.hpp"

namespace quillmere {

// What a save writes: `apps` and the engine's state, source records and bytes per day as they are now.
Saved savedRecord(const std::vector<WatchedApp>& apps, const Watcher& engine);

// The saves of the saved-state file: one at a time, in the order they were asked for, off the main thread.
//
// A save takes the apps as they were when it was asked for and the engine it was asked for, whose state,
// source records and bytes per day the writer reads once it holds the file. When the engine in use was replaced in
// between (sample data was left and a new engine built from the file), the save writes nothing, so the user's file
// never receives an older state over a newer reading.
class SaveChain : public QObject {
    Q_OBJECT

public:
    // Makes the record a save writes, from its apps and its engine as the engine is at that moment.
    using Record = std::function<Saved()>;
    // Writes the record `Record` makes, called once the file is held; runs on a pool thread. A failed write is
    // the writer's to report; the next save writes everything again. A writer that throws (or whose record
    // throws) ends its save as failed, and the next save still runs.
    using Write = std::function<void(const Record&)>;

    // How a save's turn ended.
    enum class Outcome {
        // The record was handed to the writer, which returned.
        written,
        // The engine was replaced since it was asked for: nothing was written.
        skipped,
        // Reading the engine or writing threw: nothing is known to be on disk.
        failed,
    };

    SaveChain(EngineExecutor& executor, Write write, QObject* parent = nullptr);

    void request(std::vector<WatchedApp> apps, std::shared_ptr<Watcher> engine);
    // The engine in use changed: saves asked for before and not written yet write nothing.
    void engineReplaced();
    // No save is waiting or being written.
    bool settled() const { return !busy_ && waiting_.empty(); }
    // Runs `job` on this thread once every save asked for so far has ended (at once when none is under way).
    void whenSettled(std::function<void()> job);

Q_SIGNALS:
    // A save's turn has ended.
    void finished(quillmere::SaveChain::Outcome outcome);

private:
    struct Request {
        std::vector<WatchedApp> apps;
        std::shared_ptr<Watcher> engine;
        std::uint64_t generation = 0;
    };

    void startNext();

    EngineExecutor& executor_;
    Write write_;
    // Read by the pool thread when a save's turn comes; changed on the main thread.
    std::shared_ptr<std::atomic<std::uint64_t>> generation_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::deque<Request> waiting_;
    bool busy_ = false;
    // What runs once the saves have ended, in the order asked.
    std::vector<std::function<void()>> afterSaves_;
};

}  // namespace quillmere
