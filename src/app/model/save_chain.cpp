/*
 * Runs saves one at a time on the executor. A request is queued with the generation current when
 * it was asked for. When its turn comes, the pool job compares that generation with the shared
 * counter before writing. Each completion returns to this thread, clears busy_, emits finished and
 * starts the next save. An empty queue runs the whenSettled jobs.
 */
#include "app/model/save_chain.hpp"

#include <utility>

#include "app/model/engine_jobs.hpp"

namespace quillmere {

Saved savedRecord(const std::vector<WatchedApp>& apps, const Watcher& engine) {
    Saved saved;
    saved.apps = apps;
    // Copied from the state the engine shares, with its lock free.
    saved.watch = *engine.snapshot();
    saved.sources = engine.sourceStates();
    saved.bytesByDay = engine.bytesByDay();
    return saved;
}

SaveChain::SaveChain(EngineExecutor& executor, Write write, QObject* parent)
    : QObject(parent), executor_(executor), write_(std::move(write)) {}

void SaveChain::request(std::vector<WatchedApp> apps, std::shared_ptr<Watcher> engine) {
    waiting_.push_back(Request{std::move(apps), std::move(engine), generation_->load()});
    if (!busy_) startNext();
}

void SaveChain::engineReplaced() { generation_->fetch_add(1); }

void SaveChain::whenSettled(std::function<void()> job) {
    if (settled()) return job();
    afterSaves_.push_back(std::move(job));
}

void SaveChain::startNext() {
    if (waiting_.empty()) {
        // The list is exchanged out first, so a job that calls whenSettled or requests a save
        // while running doesn't change the vector being walked.
        for (auto& job : std::exchange(afterSaves_, {})) job();
        return;
    }
    busy_ = true;
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    executor_.run(
        this,
        guarded([next = std::move(next), generation = generation_, write = write_] {
            // For example, a save asked for at generation 3, followed by engineReplaced raising
            // the counter to 4, finds 3 != 4 on its turn and is skipped.
            if (generation->load() != next.generation) return Outcome::skipped;
            write([&next] { return savedRecord(next.apps, *next.engine); });
            return Outcome::written;
        }),
        [this](std::optional<Outcome> outcome) {
            busy_ = false;
            Q_EMIT finished(outcome.value_or(Outcome::failed));
            startNext();
        });
}

}  // namespace quillmere
