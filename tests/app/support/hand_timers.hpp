#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

#include "app/screens/overview/rating_task.hpp"

namespace quillmere::testing {

// Waits that end only when the test says so; a wait whose context is gone ends without running its job, as the
// event loop's timers do.
struct HandTimers {
    struct Waiting {
        std::chrono::milliseconds wait;
        QPointer<QObject> context;
        std::function<void()> job;
    };
    std::shared_ptr<std::vector<Waiting>> waiting = std::make_shared<std::vector<Waiting>>();

    RatingTask::After after() const {
        return [waiting = waiting](std::chrono::milliseconds wait, QObject* context, std::function<void()> job) {
            waiting->push_back({wait, context, std::move(job)});
        };
    }

    // The waits whose context is still there.
    std::size_t live() const {
        return static_cast<std::size_t>(std::count_if(waiting->begin(), waiting->end(),
                                                      [](const Waiting& entry) { return !entry.context.isNull(); }));
    }

    // Ends every wait so far, in order.
    void runAll() const {
        auto due = std::move(*waiting);
        waiting->clear();
        for (auto& entry : due)
            if (entry.context) entry.job();
    }
};

}  // namespace quillmere::testing
