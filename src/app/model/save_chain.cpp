#include "app/model/save_chain.hpp"

#include <utility>

namespace quillmere {

SaveChain::SaveChain(EngineExecutor& executor, Write write, QObject* parent)
    : QObject(parent), executor_(executor), write_(std::move(write)) {}

void SaveChain::request(std::vector<WatchedApp> apps, std::shared_ptr<Watcher> engine) {
    waiting_.push_back(Request{std::move(apps), std::move(engine), generation_->load()});
    if (!busy_) startNext();
}

void SaveChain::engineReplaced() { generation_->fetch_add(1); }

void SaveChain::startNext() {
    if (waiting_.empty()) return;
    busy_ = true;
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    executor_.run(
        this,
        [next = std::move(next), generation = generation_, write = write_] {
            if (generation->load() != next.generation) return false;
            Saved saved;
            saved.apps = next.apps;
            saved.watch = next.engine->state();
            saved.sources = next.engine->sourceStates();
            saved.bytesByDay = next.engine->bytesByDay();
            write(saved);
            return true;
        },
        [this](bool written) {
            busy_ = false;
            Q_EMIT finished(written);
            startNext();
        });
}

}  // namespace quillmere
