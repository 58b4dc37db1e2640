#include "app/platform/engine_executor.hpp"

#include <thread>

#include "app/platform/work_let_go.hpp"

namespace quillmere {

EngineExecutor::EngineExecutor(int maxThreads, QObject* parent)
    : QObject(parent), results_(new QObject), pool_(std::make_unique<QThreadPool>()) {
    pool_->setMaxThreadCount(maxThreads);
}

EngineExecutor::~EngineExecutor() {
    *open_ = false;
    if (!pool_) return;  // `finish` handed the pool and the receiver to the jobs still running
    pool_->waitForDone();
    delete results_;
}

bool EngineExecutor::finish(std::chrono::milliseconds bound, std::shared_ptr<const void> keep) {
    if (!pool_) return false;
    if (pool_->waitForDone(static_cast<int>(bound.count()))) return true;
    // Nothing new starts. The stuck jobs may never end before the process does; when they do, the pool goes,
    // and the receiver after the results already on their way to it. Until then the process must not end the
    // usual way under them.
    pool_->clear();
    std::thread([pool = std::move(pool_), results = results_, keep = std::move(keep),
                 held = WorkLetGo::Hold()]() mutable {
        pool->waitForDone();
        pool.reset();
        keep.reset();
        QMetaObject::invokeMethod(results, [results] { delete results; }, Qt::QueuedConnection);
    }).detach();
    return false;
}

}  // namespace quillmere
